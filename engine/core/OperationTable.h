#pragma once
// Named operations of a component class: the name -> member table that
// serves delayed calls by name (Invoke) and the scenario runner's `call`.
//
//   const OperationTable* GameManager::Operations() const {
//       static const OperationTable table = OperationTable::For<GameManager>()
//           .Add("SetUserObjects", &GameManager::SetUserObjects)
//           .Add("AddNewDragon", &GameManager::AddNewDragon);  // bool(int)
//       return &table;
//   }
//
// Arguments arrive as integers or strings and are converted to the member's
// parameter types; results become JSON (null for void). Each operation also
// records its parameters' kinds and ranges, so a caller (the scenario
// runner's up-front check) can validate arguments without a live instance.
//
// Classes whose operations a script may `call` register their table by class
// name (the name ClassName() returns), so a script can be checked before any
// instance exists:
//
//   namespace {
//   const OperationTable& Table() { static const OperationTable t = OperationTable::For<GameManager>()...; return t; }
//   const OperationTable::Registration registered("GameManager", &Table);
//   }
//   const OperationTable* GameManager::Operations() const { return &Table(); }
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;

using OperationArg = std::variant<std::int64_t, std::string>;

// What one parameter of an operation accepts.
struct OperationParameter {
    // Any: the operation converts the argument itself (an enumeration's
    // value name, say); only the count is checked up front.
    enum class Kind { Integer, Boolean, Number, Text, Any };
    Kind kind = Kind::Integer;
    std::int64_t min = 0;  // for Integer and Boolean (0..1)
    std::int64_t max = 0;
};

class OperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OperationTable {
public:
    using Function = std::function<nlohmann::json(Component&, const std::vector<OperationArg>&)>;

    template <class C>
    class Builder;
    template <class C>
    static Builder<C> For();
    // `parameters`: what `function` expects, one entry per argument.
    void Set(const std::string& name, Function function, std::vector<OperationParameter> parameters = {}) {
        entries[name] = Entry{std::move(function), std::move(parameters)};
    }

    bool Has(const std::string& name) const { return entries.count(name) != 0; }
    // Throws OperationError for an unknown name or unfit arguments.
    nlohmann::json Call(Component& target, const std::string& name, const std::vector<OperationArg>& args = {}) const {
        auto it = entries.find(name);
        if (it == entries.end()) throw OperationError("unknown operation " + name);
        return it->second.function(target, args);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [k, v] : entries) names.push_back(k);
        return names;
    }
    // The parameters of `name` (nullptr for an unknown name).
    const std::vector<OperationParameter>* Parameters(const std::string& name) const {
        auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second.parameters;
    }

    // The class-name registry (see the top of this file).
    struct Registration {
        Registration(const std::string& className, const OperationTable& (*table)()) {
            Registry()[className] = table;
        }
    };
    // nullptr when no class of that name registered a table.
    static const OperationTable* ForClass(const std::string& className) {
        auto it = Registry().find(className);
        return it == Registry().end() ? nullptr : &it->second();
    }
    static std::vector<std::string> RegisteredClasses() {
        std::vector<std::string> names;
        for (const auto& [k, v] : Registry()) names.push_back(k);
        return names;
    }

    template <class T>
    static T Convert(const OperationArg& arg, std::size_t index) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            throw OperationError("argument " + std::to_string(index + 1) + " must be a string");
        } else if constexpr (std::is_same_v<T, bool>) {
            const auto* i = std::get_if<std::int64_t>(&arg);
            if (i && (*i == 0 || *i == 1)) return *i == 1;
            throw OperationError("argument " + std::to_string(index + 1) + " must be 0 or 1");
        } else if constexpr (std::is_integral_v<T>) {
            const OperationParameter p = ParameterOf<T>();
            const auto* i = std::get_if<std::int64_t>(&arg);
            if (i && *i >= p.min && *i <= p.max) return static_cast<T>(*i);
            throw OperationError("argument " + std::to_string(index + 1) + " must be a whole number from " +
                                 std::to_string(p.min) + " to " + std::to_string(p.max));
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<T>(*i);
            throw OperationError("argument " + std::to_string(index + 1) + " must be a number");
        } else {
            static_assert(std::is_arithmetic_v<T>, "operation arguments are numbers or strings");
        }
    }

    template <class T>
    static OperationParameter ParameterOf() {
        using Kind = OperationParameter::Kind;
        if constexpr (std::is_same_v<T, std::string>) {
            return {Kind::Text, 0, 0};
        } else if constexpr (std::is_same_v<T, bool>) {
            return {Kind::Boolean, 0, 1};
        } else if constexpr (std::is_integral_v<T>) {
            // Wider than int64 (uint64) is capped at int64: arguments arrive as int64.
            constexpr auto lo = std::numeric_limits<T>::min();
            constexpr auto hi = std::numeric_limits<T>::max();
            const std::int64_t min = lo;
            const std::int64_t max = static_cast<std::uint64_t>(hi) > static_cast<std::uint64_t>(INT64_MAX)
                                         ? INT64_MAX
                                         : static_cast<std::int64_t>(hi);
            return {Kind::Integer, min, max};
        } else {
            return {Kind::Number, INT64_MIN, INT64_MAX};
        }
    }

private:
    struct Entry {
        Function function;
        std::vector<OperationParameter> parameters;
    };
    static std::map<std::string, const OperationTable& (*)()>& Registry() {
        static std::map<std::string, const OperationTable& (*)()> registry;
        return registry;
    }
    std::map<std::string, Entry> entries;
};

template <class C>
class OperationTable::Builder {
public:
    OperationTable table;
    template <class R, class... A>
    Builder&& Add(const std::string& name, R (C::*method)(A...)) && {
        table.Set(name, Wrap<R, A...>(method), {OperationTable::ParameterOf<std::decay_t<A>>()...});
        return std::move(*this);
    }
    operator OperationTable() && { return std::move(table); }

private:
    template <class R, class... A>
    static OperationTable::Function Wrap(R (C::*method)(A...)) {
        return [method](Component& self, const std::vector<OperationArg>& args) -> nlohmann::json {
            if (args.size() != sizeof...(A)) {
                throw OperationError("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                     std::to_string(args.size()));
            }
            C& target = static_cast<C&>(self);
            return Apply<R, A...>(target, method, args, std::index_sequence_for<A...>{});
        };
    }
    template <class R, class... A, std::size_t... I>
    static nlohmann::json Apply(C& target, R (C::*method)(A...), const std::vector<OperationArg>& args,
                                std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (target.*method)(OperationTable::Convert<std::decay_t<A>>(args[I], I)...);
            return nullptr;
        } else {
            return nlohmann::json((target.*method)(OperationTable::Convert<std::decay_t<A>>(args[I], I)...));
        }
    }
};

template <class C>
OperationTable::Builder<C> OperationTable::For() {
    return {};
}

}  // namespace engine
