#pragma once
// Extension points that game code registers for the headless scenario
// runner: extra top-level snapshot sections (e.g. "units"; a key with a dot,
// "platform.toasts", is one field of a shared section) and named pointer
// targets (e.g. "dragon-slot:3"). The engine knows nothing of the game; the
// runner asks these hooks. Registration is process-wide and idempotent by key.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Vector3.h"

namespace engine {

class ScenarioHooks {
public:
    using Section = std::function<nlohmann::ordered_json()>;
    // Resolves the part after "prefix:" to a world point, or nothing.
    using PointResolver = std::function<std::optional<Vector3>(const std::string& argument)>;

    static void AddSnapshotSection(const std::string& key, Section section);
    static void AddPointName(const std::string& prefix, PointResolver resolver);

    static const std::map<std::string, Section>& Sections();
    static std::optional<Vector3> ResolvePoint(const std::string& prefix, const std::string& argument);
    static bool HasPointName(const std::string& prefix);
};

}  // namespace engine
