/*
 * Names the outcomes of the dependency check and turns each into its text, for instance for a log.
 */
#pragma once
// What Firebase App's dependency check reports.
#include <string>

namespace platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

inline std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it shares the text
    // of UnavailableOther.
    return "UnavailableOther";
}

}  // namespace platform
