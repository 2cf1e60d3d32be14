/*
 * Collects the parts of a report and turns them into one HTML text, which Write puts on disk. The
 * Add methods only store: figures go into their own list and are shown first, while headings,
 * paragraphs, charts and tables share `blocks` and keep the order in which they were added. Html
 * walks the blocks once, writing an empty holder for each chart and gathering its data as JSON; in
 * the browser the driver script matches holder and data by the chart's id and draws.
 */
#include "pages/ChartPage.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "pages/ChartLibrary.h"
#include "pages/HtmlText.h"

namespace pages {
namespace {
// These words are compared in the driver script, so both sides must change together. Lines leaves
// the switch and shares the last return; the driver treats a word it does not test for as a line
// chart.
const char* StyleName(Chart::Style style) {
    switch (style) {
    case Chart::Style::Points: return "points";
    case Chart::Style::Bars: return "bars";
    case Chart::Style::Steps: return "steps";
    case Chart::Style::Lines: break;
    }
    return "lines";
}

// Builds the object that the driver reads for one chart; the keys here are the property names used
// in the script.
nlohmann::json ChartJson(const Chart& chart) {
    nlohmann::json series = nlohmann::json::array();
    for (const ChartSeries& s : chart.series) {
        nlohmann::json values = nlohmann::json::array();
        for (std::size_t i = 0; i < chart.x.size(); ++i) {
            // uPlot needs one value per x, so the length follows `x`: a short series is filled up
            // with null and surplus values are dropped. JSON has no NaN or infinity, so those
            // become null too. With four x and the values 1, nullopt, NaN the result is [1, null,
            // null, null], and nulls are drawn as gaps.
            const bool known = i < s.values.size() && s.values[i] && std::isfinite(*s.values[i]);
            values.push_back(known ? nlohmann::json(*s.values[i]) : nlohmann::json(nullptr));
        }
        // An empty colour is passed on as it is: an empty string is false in JavaScript, so the
        // driver then takes the palette colour for the series' position.
        series.push_back({{"label", s.label}, {"color", s.color}, {"dashed", s.dashed}, {"pointsOnly", s.pointsOnly}, {"values", std::move(values)}});
    }
    return {{"id", chart.id},         {"title", chart.title}, {"xLabel", chart.xLabel},
            {"yLabel", chart.yLabel}, {"style", StyleName(chart.style)},
            {"logY", chart.logY},     {"x", chart.x},         {"series", std::move(series)}};
}

// The page's own script: draws every chart of the JSON element with uPlot,
// then marks <body data-charts="N">. Nothing else runs on the page.
constexpr const char* kDriver = R"JS(
(function () {
  "use strict";
  var palette = ["#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"];
  var data = JSON.parse(document.getElementById("chart-data").textContent);
  var drawn = 0;
  data.charts.forEach(function (c) {
    var holder = document.getElementById("chart-" + c.id);
    var width = Math.max(360, Math.min(1100, (holder.parentElement.clientWidth || 960) - 8));
    var bars = uPlot.paths.bars({ size: [0.8, 60] });
    var steps = uPlot.paths.stepped({ align: 1 });
    var series = [{ label: c.xLabel }];
    c.series.forEach(function (s, i) {
      var color = s.color || palette[i % palette.length];
      var one = { label: s.label, stroke: color, width: 1.5, spanGaps: false };
      if (s.dashed) one.dash = [6, 4];
      if (s.pointsOnly) { one.paths = function () { return null; }; one.points = { show: true, size: 8, fill: color }; }
      else if (c.style === "bars") { one.paths = bars; one.fill = color + "99"; one.points = { show: false }; }
      else if (c.style === "steps") { one.paths = steps; one.points = { show: false }; }
      else if (c.style === "points") { one.paths = function () { return null; }; one.points = { show: true, size: 6, fill: color }; }
      else { one.points = { show: c.x.length <= 120 }; }
      series.push(one);
    });
    // A chart of nothing but zeros still shows its line, at the foot of a 0..1 axis.
    var highest = 0;
    c.series.forEach(function (s) { s.values.forEach(function (v) { if (v !== null && v > highest) highest = v; }); });
    var yScale = c.logY ? { distr: 3 } : (highest > 0 ? {} : { range: [0, 1] });
    // Bars and points stand on whole numbers (levels, sessions): half a step
    // of room at each end, and ticks on whole numbers.
    var whole = c.style === "bars" || c.style === "points";
    var xScale = { time: false };
    var xAxis = { label: c.xLabel };
    if (whole && c.x.length > 0) {
      var lo = c.x[0] - 0.5, hi = c.x[c.x.length - 1] + 0.5;
      xScale.range = function () { return [lo, hi]; };
      xAxis.incrs = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000];
    }
    var opts = {
      title: c.title, width: width, height: 300, series: series,
      scales: { x: xScale, y: yScale },
      axes: [xAxis, { label: c.yLabel }],
      legend: { live: true }
    };
    new uPlot(opts, [c.x].concat(c.series.map(function (s) { return s.values; })), holder);
    drawn += 1;
  });
  document.body.setAttribute("data-charts", String(drawn));
})();
)JS";

// The `td.n` rule right-aligns with digits of equal width, so numbers line up in a column; Html
// sets that class on cells that pass LooksNumeric.
constexpr const char* kPageStyle = R"CSS(
body { font-family: system-ui, sans-serif; margin: 1.5em auto; max-width: 1120px; padding: 0 1em; color: #222; }
h1 { margin-bottom: 0.1em; } .subtitle { color: #555; margin-top: 0; }
dl.figures { display: grid; grid-template-columns: repeat(auto-fill, minmax(12em, 1fr)); gap: 0.6em; }
dl.figures div { background: #f3f5f8; border-radius: 6px; padding: 0.5em 0.8em; }
dl.figures dt { font-size: 0.85em; color: #555; } dl.figures dd { margin: 0; font-size: 1.3em; font-weight: 600; }
figure { margin: 1.2em 0; } figcaption { color: #555; font-size: 0.9em; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; font-size: 0.9em; }
th, td { border-bottom: 1px solid #ddd; padding: 0.2em 0.7em; text-align: left; } td.n { text-align: right; font-variant-numeric: tabular-nums; }
)CSS";

// Looks at the characters, not at the grammar, which is enough for choosing an alignment: "-1.5e3"
// and a lone "-" pass, while "12%", "1,200" and an empty cell do not.
bool LooksNumeric(const std::string& cell) {
    if (cell.empty()) return false;
    for (const char c : cell) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e')) return false;
    }
    return true;
}
}  // namespace

// In the initialisers the inner name is the parameter, so each argument is moved into the member
// of the same name.
ChartPage::ChartPage(std::string title, std::string subtitle) : title(std::move(title)), subtitle(std::move(subtitle)) {}

void ChartPage::AddFigure(const std::string& key, const std::string& label, const std::string& value) {
    figures.push_back({key, label, value});
}
void ChartPage::AddHeading(const std::string& heading) { blocks.emplace_back(Heading{heading}); }
void ChartPage::AddParagraph(const std::string& text) { blocks.emplace_back(Paragraph{text}); }
void ChartPage::AddChart(Chart chart) { blocks.emplace_back(std::move(chart)); }
void ChartPage::AddTable(Table table) { blocks.emplace_back(std::move(table)); }

// holds_alternative gives a bool, which adds 0 or 1. The driver's `data-charts` reaches the same
// number once it has drawn them all.
std::size_t ChartPage::ChartCount() const {
    std::size_t n = 0;
    for (const Block& b : blocks) n += std::holds_alternative<Chart>(b);
    return n;
}

std::string ChartPage::Html(const ChartLibrary& library) const {
    std::string html;
    // Room for the library script plus 64 KiB for the rest saves repeated copying while the text
    // grows; a larger page still works.
    html.reserve(library.Script().size() + 64 * 1024);
    html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing may be fetched: the page is the whole of it.
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'unsafe-inline'; "
            "style-src 'unsafe-inline'; img-src data:\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The library's style goes in unescaped because entities are not decoded inside a style
    // element. The page's own style follows it, so at equal specificity the page's rules win.
    html += "<title>" + EscapeHtml(title) + "</title>\n<style>" + library.Style() + "</style>\n<style>" + kPageStyle +
            "</style>\n</head>\n<body>\n";
    html += "<h1>" + EscapeHtml(title) + "</h1>\n<p class=\"subtitle\">" + EscapeHtml(subtitle) + "</p>\n";
    if (!figures.empty()) {
        html += "<dl class=\"figures\">\n";
        for (const Figure& f : figures) {
            html += "<div><dt>" + EscapeHtml(f.label) + "</dt><dd data-figure=\"" + EscapeHtml(f.key) + "\">" +
                    EscapeHtml(f.value) + "</dd></div>\n";
        }
        html += "</dl>\n";
    }
    // Stays an empty array on a page without charts; the driver still runs and marks the body with
    // 0.
    nlohmann::json charts = nlohmann::json::array();
    for (const Block& block : blocks) {
        if (const auto* h = std::get_if<Heading>(&block)) {
            html += "<h2>" + EscapeHtml(h->text) + "</h2>\n";
        } else if (const auto* p = std::get_if<Paragraph>(&block)) {
            html += "<p>" + EscapeHtml(p->text) + "</p>\n";
        } else if (const auto* c = std::get_if<Chart>(&block)) {
            // The driver looks the holder up as "chart-" plus the id from the JSON, so the prefix
            // must be the same in both places. Two charts with one id would both be drawn into the
            // first holder.
            html += "<figure><div class=\"chart\" id=\"chart-" + EscapeHtml(c->id) + "\" data-chart=\"" +
                    EscapeHtml(c->id) + "\"></div>";
            if (!c->note.empty()) html += "<figcaption>" + EscapeHtml(c->note) + "</figcaption>";
            html += "</figure>\n";
            charts.push_back(ChartJson(*c));
        } else if (const auto* t = std::get_if<Table>(&block)) {
            if (!t->title.empty()) html += "<h3>" + EscapeHtml(t->title) + "</h3>\n";
            html += "<table data-table=\"" + EscapeHtml(t->id) + "\">\n<thead><tr>";
            for (const std::string& h : t->header) html += "<th>" + EscapeHtml(h) + "</th>";
            html += "</tr></thead>\n<tbody>\n";
            for (const auto& row : t->rows) {
                html += "<tr>";
                // Cells are written as they come: a row shorter or longer than the header is
                // neither filled up nor cut.
                for (const std::string& cell : row)
                    html += (LooksNumeric(cell) ? "<td class=\"n\">" : "<td>") + EscapeHtml(cell) + "</td>";
                html += "</tr>\n";
            }
            html += "</tbody>\n</table>\n";
        }
    }
    const nlohmann::json data = {{"charts", std::move(charts)}};
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw and no
    // page would be made. EscapeHtml does not fit here, since a script element's text is not
    // entity-decoded and JSON.parse would see the entities themselves.
    html += "<script type=\"application/json\" id=\"chart-data\">" +
            ScriptSafeJson(data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) + "</script>\n";
    // The order matters: scripts run as they are reached, so the holders, the JSON element and the
    // uPlot global must exist before the driver starts.
    html += "<script>" + library.Script() + "</script>\n<script>" + kDriver + "</script>\n</body>\n</html>\n";
    return html;
}

bool ChartPage::Write(const std::filesystem::path& file, const ChartLibrary& library, std::string& error) const {
    const std::string html = Html(library);
    std::error_code ec;
    // A bare name such as "report.html" has an empty parent path, which would fail the folder test
    // below; made absolute, its parent is the current folder.
    const std::filesystem::path target = std::filesystem::absolute(file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    // A missing folder is reported, not created. A failed query also returns false and ends here.
    if (!std::filesystem::is_directory(target.parent_path(), ec)) {
        error = "cannot write " + file.string() + ": no folder " + target.parent_path().string();
        return false;
    }
    // The writer logs why it failed; that line is the message.
    std::string failure;
    // The listener holds a reference to the local `failure`, so it must be removed before this
    // method returns. It keeps the first error line and ignores later ones.
    const int listener = engine::Log::AddListener([&failure](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error && failure.empty()) failure = line.text;
    });
    const bool written = engine::DataFolder::WriteTextFile(target, html);
    engine::Log::RemoveListener(listener);
    if (!written) {
        // The general message stands in when the writer failed without logging an error.
        error = failure.empty() ? "cannot write " + file.string() : failure;
        return false;
    }
    return true;
}

// A value of 3.14159 with 1 decimal gives "3.1". The text is cut at 63 characters, so a huge value
// cannot overrun the buffer, and a negative `decimals` counts as not given, which means six
// places.
std::string FormatNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace pages
