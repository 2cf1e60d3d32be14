#pragma once
// JSON text for plain records that list their fields once, in order:
//
//   struct Save { int32_t level = 0; std::vector<int32_t> squad;
//     template <class V> void VisitFields(V& v) { v("level", level); v("squad", squad); } };
//
// Write: compact JSON, keys in field order; floats and doubles are written so
// they read back equal (float as its shortest decimal form). A non-finite
// number has no JSON form: it is written as null with a warning.
// Read: a tolerant reader. Unknown keys are ignored, absent keys keep the
// record's current values, a `null` document gives Null and leaves the record
// alone. A whole number written as a float (12345.0, 1e3) reads into an
// integer field as that integer. Broken text, a non-object document, a value
// of the wrong type (including a fraction for an integer field) or a number
// out of the field's range gives Error with a message that names the key path ("squad[2]",
// "inner.x"); the record is then left exactly as it was, since the text is
// read into a copy that replaces the record only when all of it was good.
// List elements and records inside lists start from default values.
//
// Field types: bool, integral types, float, double, std::string,
// std::vector of any of these, and nested records with VisitFields.
// No exception leaves Read or Write.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class JsonReadStatus { Ok, Null, Error };

struct JsonReadResult {
    JsonReadStatus status = JsonReadStatus::Ok;
    std::string message;  // empty when Ok

    bool Ok() const { return status == JsonReadStatus::Ok; }
};

namespace json_record_detail {

using Json = nlohmann::ordered_json;

// Only used to ask whether a type declares its fields.
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept Record = requires(T& record, FieldProbe& probe) { record.VisitFields(probe); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// Shortest decimal that reads back as the same float, held as a double so
// the writer prints "0.1" rather than the double nearest 0.1f.
double FloatForJson(float value);
// "number", "string", ... for error messages.
const char* KindName(const Json& value);
std::string DumpForMessage(const Json& value);
// Compact text; invalid UTF-8 in strings is replaced (with a warning)
// rather than failing the whole record.
std::string Dump(const Json& value);
void WarnNonFinite(std::string_view path);

template <class T>
Json ToJson(const T& value, const std::string& path);

struct Writer {
    Json* object;
    const std::string* prefix;

    template <class F>
    void operator()(std::string_view key, const F& field) {
        const std::string path = *prefix + std::string(key);
        (*object)[std::string(key)] = ToJson(field, path);
    }
};

template <class T>
Json ToJson(const T& value, const std::string& path) {
    if constexpr (Record<T>) {
        Json object = Json::object();
        const std::string prefix = path.empty() ? path : path + ".";
        Writer writer{&object, &prefix};
        // The writer only reads; VisitFields is commonly declared non-const.
        const_cast<T&>(value).VisitFields(writer);
        return object;
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            array.push_back(ToJson(value[i], path + "[" + std::to_string(i) + "]"));
        }
        return array;
    } else if constexpr (std::same_as<T, bool>) {
        return Json(value);
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) return Json(static_cast<std::int64_t>(value));
        else return Json(static_cast<std::uint64_t>(value));
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        if (!std::isfinite(value)) {
            WarnNonFinite(path);
            return Json(nullptr);
        }
        if constexpr (std::same_as<T, float>) return Json(FloatForJson(value));
        else return Json(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return Json(value);
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type for JsonRecord");
    }
}

// Reading stops at the first error, which `error` then describes.
template <class T>
bool FromJson(const Json& json, T& out, const std::string& path, std::string& error);

struct Reader {
    const Json* object;
    const std::string* prefix;
    std::string* error;
    bool ok = true;

    template <class F>
    void operator()(std::string_view key, F& field) {
        if (!ok) return;
        auto it = object->find(std::string(key));
        if (it == object->end()) return;  // absent: keep the current value
        ok = FromJson(*it, field, *prefix + std::string(key), *error);
    }
};

inline bool TypeError(const Json& json, const char* expected, const std::string& path, std::string& error) {
    error = "key '" + path + "': expected " + expected + ", got " + KindName(json);
    return false;
}

inline bool RangeError(const Json& json, const char* type, const std::string& path, std::string& error) {
    error = "key '" + path + "': value " + DumpForMessage(json) + " is out of range for " + type;
    return false;
}

template <class T>
const char* TypeName() {
    if constexpr (std::same_as<T, std::int32_t>) return "int32";
    else if constexpr (std::same_as<T, std::int64_t>) return "int64";
    else if constexpr (std::same_as<T, std::uint32_t>) return "uint32";
    else if constexpr (std::same_as<T, std::uint64_t>) return "uint64";
    else if constexpr (std::same_as<T, float>) return "float";
    else if constexpr (std::same_as<T, double>) return "double";
    else return "the field's type";
}

template <class T>
bool FromJson(const Json& json, T& out, const std::string& path, std::string& error) {
    if constexpr (Record<T>) {
        if (!json.is_object()) return TypeError(json, "an object", path, error);
        const std::string prefix = path.empty() ? path : path + ".";
        Reader reader{&json, &prefix, &error};
        out.VisitFields(reader);
        return reader.ok;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return TypeError(json, "an array", path, error);
        T items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            if (!FromJson(json[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) return TypeError(json, "a boolean", path, error);
        out = json.get<bool>();
        return true;
    } else if constexpr (Integer<T>) {
        if (json.is_number_float()) {
            // Another writer's 12345.0 is still 12345; a fraction is no integer.
            const double v = json.get<double>();
            if (!std::isfinite(v) || v != std::floor(v)) return TypeError(json, "an integer", path, error);
            // The limits as doubles: min is a power of two, max + 1 is one.
            constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
            constexpr double kHighExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
            if (v < kLow || v >= kHighExclusive) return RangeError(json, TypeName<T>(), path, error);
            out = static_cast<T>(v);
            return true;
        }
        if (!json.is_number_integer()) return TypeError(json, "an integer", path, error);
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                return RangeError(json, TypeName<T>(), path, error);
            }
            out = static_cast<T>(v);
        } else {
            const auto v = json.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                    return RangeError(json, TypeName<T>(), path, error);
                }
            } else {
                // A non-negative number is stored as unsigned, so this one is negative.
                if (v < 0) return RangeError(json, TypeName<T>(), path, error);
            }
            out = static_cast<T>(v);
        }
        return true;
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        if (!json.is_number()) return TypeError(json, "a number", path, error);
        const double v = json.get<double>();
        // Doubles up to half an ulp past the largest float still round to it.
        constexpr double kFloatLimit = 0x1p128 - 0x1p103;
        if (!std::isfinite(v) || (std::same_as<T, float> && std::fabs(v) >= kFloatLimit)) {
            return RangeError(json, TypeName<T>(), path, error);
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) return TypeError(json, "a string", path, error);
        out = json.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type for JsonRecord");
    }
}

// Parses the text; Null for a null document, Error for broken text.
JsonReadResult Parse(std::string_view text, Json& out);

}  // namespace json_record_detail

class JsonRecord {
public:
    template <json_record_detail::Record T>
    static std::string Write(const T& record) {
        return json_record_detail::Dump(json_record_detail::ToJson(record, ""));
    }

    template <json_record_detail::Record T>
    static JsonReadResult Read(std::string_view text, T& record) {
        using namespace json_record_detail;
        Json json;
        JsonReadResult result = Parse(text, json);
        if (result.status != JsonReadStatus::Ok) return result;
        if (!json.is_object()) {
            return {JsonReadStatus::Error, std::string("expected a JSON object, got ") + KindName(json)};
        }
        T copy = record;
        std::string error;
        const std::string prefix;
        Reader reader{&json, &prefix, &error};
        try {
            copy.VisitFields(reader);
        } catch (const std::exception& e) {
            return {JsonReadStatus::Error, std::string("unreadable record: ") + e.what()};
        }
        if (!reader.ok) return {JsonReadStatus::Error, error};
        record = std::move(copy);
        return {};
    }
};

}  // namespace engine
