#pragma once
// One self-contained HTML page of figures, charts and tables for the
// studio (the event store's report, the balance report, an autoplay soak).
//
// Guarantees: the page needs no network (the chart library is inlined, see
// ChartLibrary); every text from outside is escaped (HtmlText.h); the chart
// data travel as one JSON element that the page's own small script hands to
// uPlot; Write replaces the file atomically, so a reader (or a failed run)
// never sees half a page. The page marks what the browser tests read:
// `data-figure` on each figure's value, `data-table` on each table, and
// `data-charts` on <body> once every chart is drawn.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pages {

class ChartLibrary;

struct ChartSeries {
    std::string label;
    std::vector<std::optional<double>> values;  // one per x; nullopt: a gap
    std::string color;                          // CSS colour; empty: the page's palette
    bool dashed = false;
    bool pointsOnly = false;  // marks without a line (events among a line chart's values)
};

struct Chart {
    enum class Style { Lines, Points, Bars, Steps };
    std::string id;     // unique in the page, [a-z0-9-]
    std::string title;
    std::string note;   // a line under the chart: how to read it
    std::string xLabel, yLabel;
    Style style = Style::Lines;
    std::vector<double> x;  // rising
    std::vector<ChartSeries> series;
    bool logY = false;      // a logarithmic y axis (values must be > 0)
};

struct Table {
    std::string id;  // the data-table name
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

class ChartPage {
public:
    ChartPage(std::string title, std::string subtitle);

    // A figure at the top of the page: `key` is what a test finds it by.
    void AddFigure(const std::string& key, const std::string& label, const std::string& value);
    void AddHeading(const std::string& heading);
    void AddParagraph(const std::string& text);
    void AddChart(Chart chart);
    void AddTable(Table table);

    std::size_t ChartCount() const;
    std::string Html(const ChartLibrary& library) const;
    // Writes Html() to `file` through a temporary file and a rename; false
    // and `error` when it could not (the old file, if any, is left as it was).
    bool Write(const std::filesystem::path& file, const ChartLibrary& library, std::string& error) const;

private:
    struct Figure {
        std::string key, label, value;
    };
    struct Heading {
        std::string text;
    };
    struct Paragraph {
        std::string text;
    };
    using Block = std::variant<Heading, Paragraph, Chart, Table>;

    std::string title;
    std::string subtitle;
    std::vector<Figure> figures;
    std::vector<Block> blocks;
};

// A number with exactly `decimals` places, as the text reports print it ("%.1f").
std::string FormatNumber(double value, int decimals = 2);

}  // namespace pages
