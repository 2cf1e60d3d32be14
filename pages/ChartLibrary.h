#pragma once
// The charting library that the studio's pages draw with (uPlot, installed
// from npm into node_modules by scripts/install-deps, never committed). Its
// minified script and style are read when a page is written and inlined
// into it, so the page opens offline from the file.
//
// Where it is looked for, first found wins:
//   1. $DRAGONBOW_UPLOT_DIR (a folder holding uPlot.iife.min.js and uPlot.min.css);
//   2. node_modules/uplot/dist under the source tree the program was built from;
//   3. node_modules/uplot/dist under the current folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pages {

class ChartLibrary {
public:
    static constexpr const char* kScriptFile = "uPlot.iife.min.js";
    static constexpr const char* kStyleFile = "uPlot.min.css";
    static constexpr const char* kFolderVariable = "DRAGONBOW_UPLOT_DIR";

    // The folders searched, in order.
    static std::vector<std::filesystem::path> SearchedFolders();
    // The library from the first folder that holds both files; nullopt and
    // `error` saying where it looked and how to install it otherwise.
    static std::optional<ChartLibrary> Find(std::string& error);
    // From one folder (an empty script or style is refused).
    static std::optional<ChartLibrary> Load(const std::filesystem::path& folder, std::string& error);

    const std::string& Script() const { return script; }
    const std::string& Style() const { return style; }
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::string script;
    std::string style;
    std::filesystem::path folder;
};

}  // namespace pages
