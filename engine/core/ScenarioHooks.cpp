/*
 * Keeps two process-wide tables, one of snapshot sections and one of point resolvers, that game
 * code fills and the scenario runner reads. Registering a key again replaces its earlier callback.
 */
#include "engine/core/ScenarioHooks.h"

namespace engine {
namespace {
// Created on first use, so registration from another file's static initialiser works in whatever
// order those run.
std::map<std::string, ScenarioHooks::Section>& SectionMap() {
    static std::map<std::string, ScenarioHooks::Section> sections;
    return sections;
}
std::map<std::string, ScenarioHooks::PointResolver>& PointMap() {
    static std::map<std::string, ScenarioHooks::PointResolver> points;
    return points;
}
}  // namespace

void ScenarioHooks::AddSnapshotSection(const std::string& key, Section section) { SectionMap()[key] = std::move(section); }
void ScenarioHooks::AddPointName(const std::string& prefix, PointResolver resolver) {
    PointMap()[prefix] = std::move(resolver);
}
const std::map<std::string, ScenarioHooks::Section>& ScenarioHooks::Sections() { return SectionMap(); }
// An unknown prefix and a resolver that finds nothing both give nullopt; HasPointName() tells them
// apart.
std::optional<Vector3> ScenarioHooks::ResolvePoint(const std::string& prefix, const std::string& argument) {
    auto it = PointMap().find(prefix);
    if (it == PointMap().end()) return std::nullopt;
    return it->second(argument);
}
bool ScenarioHooks::HasPointName(const std::string& prefix) { return PointMap().count(prefix) != 0; }

}  // namespace engine
