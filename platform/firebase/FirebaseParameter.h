#pragma once
// One parameter of a Firebase Analytics event: a name and a text, integer or
// floating-point value.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct FirebaseParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

}  // namespace platform
