// The studio pages' writer: text from outside is shown and never run, the
// chart data survive the trip into the page, the library is found or its
// absence said, and a page is written whole or not at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "pages/ChartLibrary.h"
#include "pages/ChartPage.h"
#include "pages/HtmlText.h"

namespace fs = std::filesystem;

namespace {
// The file is read in binary so its bytes are compared exactly as written. A file that cannot be
// opened gives an empty string, so a later search for page text fails instead of throwing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a folder of its own, named from the process id and the running test's name, so
// test processes running side by side do not share files. The name can be asked for in a member
// initialiser because gtest builds the fixture while its test is the current one.
struct ChartPageTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("dragonbow-pages-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // A process id can come round again, so whatever a broken-off run left under the same name
        // goes first.
        fs::remove_all(dir);
        fs::create_directories(dir / "lib");
        std::ofstream(dir / "lib" / pages::ChartLibrary::kScriptFile) << "var uPlot = function () {};";
        std::ofstream(dir / "lib" / pages::ChartLibrary::kStyleFile) << ".uplot { display: block }";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Loads afresh on each call from the two small files SetUp wrote, so a test that breaks the
    // folder affects the calls after it.
    pages::ChartLibrary Library() {
        std::string error;
        auto library = pages::ChartLibrary::Load(dir / "lib", error);
        EXPECT_TRUE(library) << error;
        return *library;
    }
};
}  // namespace

TEST(HtmlTextTest, EscapesWhatWouldBeMarkupAndKeepsTheRest) {
    // Control characters and bytes that are not UTF-8 become U+FFFD (EF BF BD), while tab, newline
    // and a valid two-byte letter pass through. The expected literals are split after \xBD because
    // a hex escape takes in as many hex digits as follow: joined to "esc", its e would be read as
    // part of the number.
    const struct {
        std::string in, out;
    } cases[] = {
        {"levelStarted", "levelStarted"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a & b", "a &amp; b"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
        {"tab\tand\nnewline", "tab\tand\nnewline"},
        {std::string("bell\x07") + "esc\x1b" + "del\x7f", "bell\xEF\xBF\xBD" "esc\xEF\xBF\xBD" "del\xEF\xBF\xBD"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(pages::EscapeHtml(c.in), c.out) << c.in;
}

TEST(HtmlTextTest, ScriptSafeJsonCannotEndItsElementAndReadsBackTheSame) {
    const nlohmann::json value = {{"name", "</script><script>alert(1)</script>"}, {"note", "<!-- x -->"}};
    const std::string safe = pages::ScriptSafeJson(value.dump());
    EXPECT_EQ(safe.find('<'), std::string::npos) << safe;
    EXPECT_EQ(nlohmann::json::parse(safe), value);
}

TEST_F(ChartPageTest, APageEscapesEveryOutsideTextAndCarriesItsCharts) {
    pages::ChartPage page("title <b>", "from <i>x</i>");
    page.AddFigure("events", "events <u>", "12 <s>");
    page.AddChart({.id = "c1", .title = "</script><img src=x onerror=alert(1)>", .xLabel = "x", .yLabel = "y",
                   .x = {1, 2, 3},
                   .series = {{.label = "<svg onload=alert(1)>", .values = {1.0, std::nullopt, 3.0}}}});
    page.AddTable({.id = "events", .header = {"name", "count"}, .rows = {{"<img src=x onerror=alert(2)>", "7"}}});
    const std::string html = page.Html(Library());
    // Each tag went in through a different door: title, second constructor text, figure label,
    // figure value, then the chart title and table cell (both img), and the series label. The
    // search covers the whole page, so the page's own markup may not use these tags either.
    for (const char* raw : {"<b>", "<i>", "<u>", "<s>", "<img", "<svg"}) EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    EXPECT_NE(html.find("data-figure=\"events\">12 &lt;s&gt;</dd>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"n\">7</td>"), std::string::npos);
    // The library is inlined and nothing may be fetched.
    EXPECT_NE(html.find("var uPlot = function () {};"), std::string::npos);
    // This content security policy value refuses every kind of load that no other directive
    // allows.
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(html.find("src=\"http"), std::string::npos);
    EXPECT_EQ(page.ChartCount(), 1u);

    // The chart data read back as they went in, a gap as null.
    const std::string open = "<script type=\"application/json\" id=\"chart-data\">";
    // The data run from the end of the opening tag to the next closing script tag. The chart's
    // title contains that very tag, so an unescaped title would cut the text short and the parse
    // would throw.
    const auto from = html.find(open) + open.size();
    const auto data = nlohmann::json::parse(html.substr(from, html.find("</script>", from) - from));
    ASSERT_EQ(data["charts"].size(), 1u);
    const auto& chart = data["charts"][0];
    EXPECT_EQ(chart["title"], "</script><img src=x onerror=alert(1)>");
    EXPECT_EQ(chart["x"], nlohmann::json::array({1, 2, 3}));
    // The gap must stay in its place as null: if it were left out, 3.0 would move to x = 2.
    EXPECT_EQ(chart["series"][0]["values"], nlohmann::json::parse("[1.0, null, 3.0]"));
}

TEST_F(ChartPageTest, WriteReplacesThePageWholeOrLeavesTheOldOne) {
    pages::ChartPage page("t", "s");
    const fs::path file = dir / "page.html";
    // An existing page is put there first, so the write has something to replace.
    std::ofstream(file) << "old page";
    std::string error;
    ASSERT_TRUE(page.Write(file, Library(), error)) << error;
    EXPECT_NE(ReadAll(file).find("<!DOCTYPE html>"), std::string::npos);
    int entries = 0;
    // Adds one for each entry besides the library folder. Only page.html should count; a leftover
    // temporary file would make it 2.
    for (const auto& e : fs::directory_iterator(dir)) entries += e.path().filename() != "lib";
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";

    // Write does not create a missing parent folder; it fails and names the path.
    EXPECT_FALSE(page.Write(dir / "no-such-folder" / "page.html", Library(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));

    // A folder that cannot be written: the old page stays as it was.
    if (::geteuid() != 0) {
        // Without write permission on the folder no file can be created in it or renamed into it,
        // though page.html itself stays readable. Root is not held back by these bits, hence the
        // check on the user id.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(page.Write(file, Library(), error));
        // The permission must come back before TearDown, which could not delete the folder's
        // contents otherwise.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_NE(ReadAll(file).find("<!DOCTYPE html>"), std::string::npos);
    }
}

TEST_F(ChartPageTest, TheLibraryIsLoadedWholeOrRefusedWithWhere) {
    std::string error;
    EXPECT_FALSE(pages::ChartLibrary::Load(dir / "missing", error));
    EXPECT_NE(error.find((dir / "missing").string()), std::string::npos) << error;

    fs::create_directories(dir / "empty");
    // Opening the stream creates the file and nothing is written, so the script exists but is
    // empty. That is refused just like a missing one.
    std::ofstream(dir / "empty" / pages::ChartLibrary::kScriptFile);
    std::ofstream(dir / "empty" / pages::ChartLibrary::kStyleFile) << "x";
    EXPECT_FALSE(pages::ChartLibrary::Load(dir / "empty", error));

    fs::create_directories(dir / "closing");
    // The script is placed inside a script element, which HTML ends at the first closing tag even
    // within a JavaScript string. Such a library is refused, not altered.
    std::ofstream(dir / "closing" / pages::ChartLibrary::kScriptFile) << "var s = '</script>';";
    std::ofstream(dir / "closing" / pages::ChartLibrary::kStyleFile) << "x";
    EXPECT_FALSE(pages::ChartLibrary::Load(dir / "closing", error));
    EXPECT_NE(error.find("</script"), std::string::npos) << error;

    // The variable's folder is searched first.
    ::setenv(pages::ChartLibrary::kFolderVariable, (dir / "lib").c_str(), 1);
    // The variable is set for this one call and removed before the assertions, so a failed ASSERT
    // cannot leave it behind for later tests in the process.
    const auto found = pages::ChartLibrary::Find(error);
    ::unsetenv(pages::ChartLibrary::kFolderVariable);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->Folder(), dir / "lib");
    EXPECT_EQ(found->Script(), "var uPlot = function () {};");
}
