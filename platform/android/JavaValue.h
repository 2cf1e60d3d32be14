#pragma once
// Values that cross our stand-in of the engine's bridge to the Android
// runtime: Java's null, boolean, int, long, String, long[], int[] and object
// references (a handle into the simulated runtime).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::android {

struct JavaNull {};
struct JavaRef {
    std::uint64_t id = 0;
};

using JavaValue = std::variant<JavaNull, bool, std::int32_t, std::int64_t, std::string, std::vector<std::int64_t>,
                               std::vector<std::int32_t>, JavaRef>;

}  // namespace platform::android
