/*
 * Pins down how JsonRecord turns a record into compact JSON and reads it back. A record describes
 * itself through VisitFields, which hands a visitor each key with a reference to its field. The
 * write tests compare exact text or round trips, while the read table starts every case from the
 * record built by Filled, so both an untouched field and a half-applied failure show up in a plain
 * comparison. A read ends as Ok, Null or Error, and an error about a field names the path to its
 * key.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Serves both as a nested object and as a list element, which behave differently on reading: the
// nested one keeps fields the text leaves out, while a list element starts from these defaults.
struct Inner {
    std::int32_t x = 0;
    std::string label;
    bool operator==(const Inner&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("x", x);
        v("label", label);
    }
};

// Covers the supported kinds of value side by side: both integer widths, both floating-point
// widths, a flag, text, a nested record, and lists of numbers, strings and records.
struct Sample {
    std::int32_t Level = 0;
    bool flag = false;
    std::int64_t coins = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::vector<std::int32_t> list;
    std::string s;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<std::string> names;
    // Compares member by member, down into the nested records. Floats compare by value, so 0.0 and
    // -0.0 count as equal, and a test that cares about the sign needs a bitwise check.
    bool operator==(const Sample&) const = default;
    template <class V>
    void VisitFields(V& v) {
        // The order of these calls is the order of the keys in the written text. The string is the
        // stored key: changing it would make existing text look as if the key were absent, and the
        // field would then keep its current value without an error.
        v("Level", Level);
        v("flag", flag);
        v("coins", coins);
        v("ratio", ratio);
        v("precise", precise);
        v("list", list);
        v("s", s);
        v("inner", inner);
        v("inners", inners);
        v("names", names);
    }
};

// A record with values in every field, so a read that touches the record
// shows in a comparison.
Sample Filled() {
    Sample r;
    r.Level = 5;
    r.flag = true;
    // Too large for 32 bits, so cutting the value down to int32 would show.
    r.coins = 1234567890123;
    r.ratio = 0.1f;
    r.precise = 1.0 / 3.0;
    r.list = {1, 2, 3};
    // Mixes quotes, a newline and a two-byte UTF-8 character, so a round trip exercises escaping
    // as well as plain text.
    r.s = "hello \"world\"\n\xc3\xa9";
    r.inner = {7, "in"};
    r.inners = {{1, "a"}, {2, "b"}};
    r.names = {"x", ""};
    return r;
}

TEST(JsonRecordWriteTest, WritesCompactJsonInFieldOrder) {
    Sample r;
    r.Level = 1;
    r.flag = true;
    r.coins = 8;
    // Must come out as 0.1, the shortest text that gives the same float back, and not as the
    // longer digits of the float widened to double.
    r.ratio = 0.1f;
    // A whole double keeps its decimal point in the text, as 2.0.
    r.precise = 2.0;
    r.list = {12, 12};
    r.s = "q\"";
    r.inner = {3, "i"};
    // Fields left at their defaults are written too: inners and names appear as empty lists.
    EXPECT_EQ(JsonRecord::Write(r),
              R"({"Level":1,"flag":true,"coins":8,"ratio":0.1,"precise":2.0,"list":[12,12],"s":"q\"",)"
              R"("inner":{"x":3,"label":"i"},"inners":[],"names":[]})");
}

// The order of declaration wins over the alphabet.
struct Reversed {
    std::int32_t zeta = 1;
    std::int32_t alpha = 2;
    template <class V>
    void VisitFields(V& v) {
        v("zeta", zeta);
        v("alpha", alpha);
    }
};

TEST(JsonRecordWriteTest, KeepsDeclarationOrderNotAlphabetical) {
    // A writer that collected the keys in a sorted map would put alpha first.
    EXPECT_EQ(JsonRecord::Write(Reversed{}), R"({"zeta":1,"alpha":2})");
}

TEST(JsonRecordWriteTest, RoundTripGivesAnEqualRecord) {
    Sample original = Filled();
    original.coins = std::numeric_limits<std::int64_t>::min();
    original.list = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    // Starts from defaults, so every value that matches afterwards must have come from the text.
    Sample back;
    ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(original), back).Ok());
    EXPECT_EQ(back, original);
}

TEST(JsonRecordWriteTest, FloatsReadBackBitForBit) {
    // Values where printing or parsing easily slips: the largest finite float, the smallest
    // subnormal, and negative zero. 16777217 is 2^24 + 1, which a float cannot hold, so that entry
    // is already 16777216 before it is written.
    const float floats[] = {0.1f, 1.0f / 3.0f, -2.5e-38f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), 16777217.0f, -0.0f, 3.4028e38f};
    for (float f : floats) {
        Sample r;
        r.ratio = f;
        // Dividing in double gives values that generally need more digits than a float carries, so
        // a double written with float precision would fail below.
        r.precise = static_cast<double>(f) / 7.0;
        Sample back;
        ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(r), back).Ok()) << f;
        // Compared as bytes because == would accept 0.0 in place of -0.0.
        EXPECT_EQ(std::memcmp(&back.ratio, &f, sizeof f), 0) << JsonRecord::Write(r);
        EXPECT_EQ(back.precise, r.precise);
    }
}

TEST(JsonRecordWriteTest, NonFiniteNumbersBecomeNullWithAWarning) {
    Log::SetEcho(false);
    Log::Clear();
    Sample r;
    // JSON has no notation for infinity, so null stands in for it and the warning has to name the
    // key.
    r.ratio = std::numeric_limits<float>::infinity();
    const std::string text = JsonRecord::Write(r);
    Log::SetEcho(true);
    EXPECT_NE(text.find(R"("ratio":null)"), std::string::npos) << text;
    EXPECT_TRUE(Log::Contains("'ratio'"));
}

TEST(JsonRecordWriteTest, InvalidUtf8IsReplacedNotFatal) {
    Log::SetEcho(false);
    Sample r;
    // The byte 0xff cannot occur in valid UTF-8. It is replaced by U+FFFD, whose three bytes are
    // expected at the end, while the text before it survives.
    r.s = "ok\xff";
    const std::string text = JsonRecord::Write(r);
    Log::SetEcho(true);
    Sample back;
    ASSERT_TRUE(JsonRecord::Read(text, back).Ok()) << text;
    EXPECT_EQ(back.s, "ok\xef\xbf\xbd");
}

// The expected record is given as a function, so the table can hold small lambdas that adjust
// Filled, or Filled itself where the record must come through unchanged.
struct ReadCase {
    const char* name;
    std::string text;
    JsonReadStatus status;
    // For Ok: the expected record (read into Filled()). For Error: a
    // fragment the message must contain.
    Sample (*expected)();
    // Null skips the message check; a successful read must have an empty message in any case.
    const char* messageFragment;
};

// Integers are judged by value and not by spelling: 3.0 is accepted as 3, 3.5 is refused as a
// fraction, and 2147483648.0 is refused for being one above the int32 maximum. Errors inside lists
// and nested records give the full path, such as inners[1].label, with indexes counted from zero.
const ReadCase kReadCases[] = {
    {"unknown keys are ignored", R"({"Level":9,"bogus":[1,{"a":2}],"inner":{"x":4,"more":true}})",
     JsonReadStatus::Ok,
     [] {
         Sample r = Filled();
         r.Level = 9;
         // Only x changes; the label stays "in", because a nested object is merged into the
         // current one and not rebuilt.
         r.inner.x = 4;
         return r;
     },
     nullptr},
    {"absent keys keep current values", R"({})", JsonReadStatus::Ok, Filled, nullptr},
    {"every field replaced",
     R"({"Level":-3,"flag":false,"coins":9007199254740993,"ratio":2,"precise":-1e-300,"list":[],"s":"",)"
     R"("inner":{"x":1,"label":"z"},"inners":[{"x":5}],"names":["n"]})",
     JsonReadStatus::Ok,
     [] {
         // The text names every field, so nothing from Filled may remain. The cleared flag, the
         // empty list and the empty string are covered by the defaults.
         Sample r;
         r.Level = -3;
         // This is 2^53 + 1, which a double cannot hold; an integer parsed by way of double would
         // come back as 9007199254740992.
         r.coins = 9007199254740993;
         r.ratio = 2.0f;
         r.precise = -1e-300;
         r.inner = {1, "z"};
         r.inners = {{5, ""}};  // list elements start from defaults
         r.names = {"n"};
         return r;
     },
     nullptr},
    {"int64 extremes", R"({"coins":-9223372036854775808})", JsonReadStatus::Ok,
     [] {
         Sample r = Filled();
         r.coins = std::numeric_limits<std::int64_t>::min();
         return r;
     },
     nullptr},
    {"whitespace around the document", " \n{\"Level\" : 2}\n ", JsonReadStatus::Ok,
     [] {
         Sample r = Filled();
         r.Level = 2;
         return r;
     },
     nullptr},
    {"null document", "null", JsonReadStatus::Null, Filled, nullptr},
    {"null document with spaces", "  null ", JsonReadStatus::Null, Filled, nullptr},
    {"empty text", "", JsonReadStatus::Error, Filled, "broken JSON"},
    {"truncated", R"({"Level":3,"flag":tr)", JsonReadStatus::Error, Filled, "broken JSON"},
    {"trailing garbage", R"({"Level":3} x)", JsonReadStatus::Error, Filled, "broken JSON"},
    {"array document", "[1,2]", JsonReadStatus::Error, Filled, "expected a JSON object, got an array"},
    {"number document", "12", JsonReadStatus::Error, Filled, "expected a JSON object"},
    {"string for int", R"({"Level":"3"})", JsonReadStatus::Error, Filled, "key 'Level': expected an integer, got a string"},
    // Another writer's whole numbers with a decimal point are still whole numbers.
    {"whole float for int", R"({"Level":3.0,"coins":1.2345e4})", JsonReadStatus::Ok,
     [] {
         Sample r = Filled();
         r.Level = 3;
         // The exponent form counts as whole too: 1.2345e4 is exactly 12345.
         r.coins = 12345;
         return r;
     },
     nullptr},
    {"whole float at the int32 limit", R"({"Level":-2147483648.0})", JsonReadStatus::Ok,
     [] {
         Sample r = Filled();
         // Written as a subtraction because 2147483648 does not fit in an int, so negating that
         // literal would work in a wider type.
         r.Level = -2147483647 - 1;
         return r;
     },
     nullptr},
    {"fraction for int", R"({"Level":3.5})", JsonReadStatus::Error, Filled, "key 'Level': expected an integer, got a fractional number"},
    {"whole float above int32", R"({"Level":2147483648.0})", JsonReadStatus::Error, Filled, "key 'Level': value 2147483648.0 is out of range for int32"},
    {"whole float above int64", R"({"coins":9.3e18})", JsonReadStatus::Error, Filled, "out of range for int64"},
    {"number for bool", R"({"flag":1})", JsonReadStatus::Error, Filled, "key 'flag': expected a boolean"},
    {"null for a field", R"({"coins":null})", JsonReadStatus::Error, Filled, "key 'coins': expected an integer, got null"},
    {"bool for float", R"({"ratio":true})", JsonReadStatus::Error, Filled, "key 'ratio': expected a number"},
    {"number for string", R"({"s":5})", JsonReadStatus::Error, Filled, "key 's': expected a string"},
    {"object for list", R"({"list":{"0":1}})", JsonReadStatus::Error, Filled, "key 'list': expected an array"},
    {"2^40 into int32", R"({"Level":1099511627776})", JsonReadStatus::Error, Filled, "key 'Level': value 1099511627776 is out of range for int32"},
    {"below int32", R"({"Level":-2147483649})", JsonReadStatus::Error, Filled, "out of range for int32"},
    {"above int64", R"({"coins":9223372036854775808})", JsonReadStatus::Error, Filled, "key 'coins': value 9223372036854775808 is out of range for int64"},
    {"above float", R"({"ratio":1e39})", JsonReadStatus::Error, Filled, "key 'ratio': value 1e+39 is out of range for float"},
    {"above double", R"({"precise":1e400})", JsonReadStatus::Error, Filled, "number overflow parsing '1e400'"},
    {"bad list element", R"({"list":[1,2,"x",4]})", JsonReadStatus::Error, Filled, "key 'list[2]': expected an integer"},
    {"element out of range", R"({"list":[4294967296]})", JsonReadStatus::Error, Filled, "key 'list[0]'"},
    {"bad nested field", R"({"inner":{"x":"no"}})", JsonReadStatus::Error, Filled, "key 'inner.x': expected an integer"},
    {"nested not an object", R"({"inner":[]})", JsonReadStatus::Error, Filled, "key 'inner': expected an object"},
    {"bad field in a listed record", R"({"inners":[{"x":1},{"label":2}]})", JsonReadStatus::Error, Filled, "key 'inners[1].label': expected a string"},
    // The good fields before the bad one must not leak into the record.
    {"error after good fields", R"({"Level":77,"list":[9],"inner":{"x":8},"s":false})", JsonReadStatus::Error, Filled, "key 's'"},
};

TEST(JsonRecordReadTest, TolerantReaderCases) {
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.name);
        Sample record = Filled();
        const JsonReadResult result = JsonRecord::Read(c.text, record);
        EXPECT_EQ(result.status, c.status) << result.message;
        // Compared after failures as well. When the text sets Level to 77 and then fails on s,
        // Level must still be 5, so a read may change the record only once the whole text has been
        // accepted.
        EXPECT_EQ(record, c.expected()) << "got " << JsonRecord::Write(record);
        if (c.messageFragment) {
            EXPECT_NE(result.message.find(c.messageFragment), std::string::npos) << result.message;
        }
        if (c.status == JsonReadStatus::Ok) {
            EXPECT_TRUE(result.message.empty()) << result.message;
        }
    }
}

// The stored progress record of the game, as a consumer declares it.
struct ProgressRecord {
    // Has no comparison operator, so the test below checks the fields one by one.
    std::int32_t Level = 0;
    std::int32_t userDiamonds = 0;
    bool rareDragonFreeOnce = false;
    std::int64_t userCoins = 0;
    std::vector<std::int32_t> playerDragonLevels;
    template <class V>
    void VisitFields(V& v) {
        v("Level", Level);
        v("userDiamonds", userDiamonds);
        v("rareDragonFreeOnce", rareDragonFreeOnce);
        v("userCoins", userCoins);
        v("playerDragonLevels", playerDragonLevels);
    }
};

TEST(JsonRecordReadTest, MissingKeysOfAFreshRecordReadAsZero) {
    // The zeros come from this fresh record and not from the reader, which leaves a field alone
    // when its key is absent.
    ProgressRecord r;
    ASSERT_TRUE(JsonRecord::Read(R"({"Level":4,"userCoins":100})", r).Ok());
    EXPECT_EQ(r.Level, 4);
    EXPECT_EQ(r.userDiamonds, 0);
    EXPECT_FALSE(r.rareDragonFreeOnce);
    EXPECT_EQ(r.userCoins, 100);
    EXPECT_TRUE(r.playerDragonLevels.empty());
    // Writing the record back makes the missing keys explicit, so text from a shorter record gains
    // every field the next time it is written.
    EXPECT_EQ(JsonRecord::Write(r),
              R"({"Level":4,"userDiamonds":0,"rareDragonFreeOnce":false,"userCoins":100,"playerDragonLevels":[]})");
}

}  // namespace
}  // namespace engine
