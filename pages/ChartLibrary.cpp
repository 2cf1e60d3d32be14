/*
 * Finds uPlot's script and style on disk and loads both into memory for a page to inline. Find
 * walks the folders of SearchedFolders in order and returns the first one that Load accepts; a
 * folder with just one of the two files is passed over.
 */
#include "pages/ChartLibrary.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pages {
namespace {
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}
}  // namespace

std::vector<std::filesystem::path> ChartLibrary::SearchedFolders() {
    std::vector<std::filesystem::path> folders;
    // A variable that is set but empty counts as unset; it would otherwise add an empty path,
    // which means the current folder.
    if (const char* dir = std::getenv(kFolderVariable); dir && *dir) folders.emplace_back(dir);
#ifdef DRAGONBOW_SOURCE_ROOT
    folders.push_back(std::filesystem::path(DRAGONBOW_SOURCE_ROOT) / "node_modules/uplot/dist");
#endif
    std::error_code ec;
    // The error_code form does not throw: if the current folder cannot be read, it is left out of
    // the search.
    const auto here = std::filesystem::current_path(ec);
    if (!ec) folders.push_back(here / "node_modules/uplot/dist");
    return folders;
}

std::optional<ChartLibrary> ChartLibrary::Load(const std::filesystem::path& folder, std::string& error) {
    ChartLibrary library;
    library.folder = folder;
    const auto script = ReadWhole(folder / kScriptFile);
    const auto style = ReadWhole(folder / kStyleFile);
    // An empty file reads as an empty string, not as nullopt, hence the separate tests.
    if (!script || !style || script->empty() || style->empty()) {
        error = "the chart library (uPlot) is not in " + folder.string() + " (" + kScriptFile + " and " + kStyleFile +
                " are needed)";
        return std::nullopt;
    }
    // The script is inlined into a <script> element; a "</script" inside it would end the element.
    if (script->find("</script") != std::string::npos) {
        error = (folder / kScriptFile).string() + " holds \"</script\" and cannot be inlined into a page";
        return std::nullopt;
    }
    library.script = *script;
    library.style = *style;
    return library;
}

std::optional<ChartLibrary> ChartLibrary::Find(std::string& error) {
    std::string looked;
    for (const auto& folder : SearchedFolders()) {
        // The message for one folder is dropped; a failed search reports the whole list instead,
        // joined as "a, b, c".
        std::string ignored;
        if (auto library = Load(folder, ignored)) {
            error.clear();
            return library;
        }
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    error = "the chart library (uPlot, from npm) was not found in " + looked +
            "; run scripts/install-deps from the source tree, or set " + kFolderVariable +
            " to a folder holding " + kScriptFile + " and " + kStyleFile;
    return std::nullopt;
}

}  // namespace pages
