#include "ui/eqtext/TargetCurveReader.h"

#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/PlainText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace dsp_panel::target_curve {

namespace {

using plain_text::startsWithWord;
using plain_text::trimmed;

constexpr std::string_view kGraphicEqKeyword = "graphiceq:";

bool isComment(std::string_view line) {
    return line.starts_with('#') || line.starts_with('*') || line.starts_with("//");
}

// How a table's rows are written, decided once for the whole file.
enum class Layout {
    // A line with a comma is cut at its commas (so an empty cell is a field), any other at runs of blanks; the
    // decimal mark is the point.
    CommasOrBlanks,
    // Runs of blanks (tabs too) separate the fields; a comma in a number is its decimal mark: "20,5\t-3,2".
    BlanksDecimalComma,
    // Semicolons separate the fields, as spreadsheets write where the comma is the decimal mark: "20,5;-3,2".
    SemicolonsDecimalComma,
};

std::vector<std::string_view> cutAt(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto at = line.find(separator, start);
        fields.push_back(trimmed(line.substr(start, at - start)));
        if (at == std::string_view::npos)
            return fields;
        start = at + 1;
    }
}

std::vector<std::string_view> fieldsOf(std::string_view line, Layout layout = Layout::CommasOrBlanks) {
    switch (layout) {
    case Layout::CommasOrBlanks:
        return line.find(',') != std::string_view::npos ? cutAt(line, ',') : plain_text::words(line);
    case Layout::BlanksDecimalComma:
        return plain_text::words(line);
    case Layout::SemicolonsDecimalComma:
        return cutAt(line, ';');
    }
    return {};
}

// A number with a point, or with `decimalComma` one comma, as its decimal mark; never both.
std::optional<double> numberOf(std::string_view field, bool decimalComma = false) {
    if (field.starts_with('+'))
        field.remove_prefix(1);
    std::string withPoint;
    if (const auto comma = field.find(','); decimalComma && comma != std::string_view::npos) {
        const auto digit = [&](std::size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '9'; };
        // Digits on both sides: "20," and ",5" are a field and a separator, not a number.
        if (field.find('.') != std::string_view::npos || std::ranges::count(field, ',') > 1 || comma == 0 ||
            !digit(comma - 1) || !digit(comma + 1))
            return std::nullopt;
        withPoint = std::string(field);
        withPoint[comma] = '.';
        field = withPoint;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool decimalCommaIn(Layout layout) {
    return layout != Layout::CommasOrBlanks;
}

// Collects points row by row and checks each as it comes.
class PointCollector {
public:
    explicit PointCollector(std::size_t gainColumns, bool decimalComma = false)
        : columns_(gainColumns), decimalComma_(decimalComma) {}

    std::optional<TargetReadFailure> add(const std::vector<std::string_view>& fields, int line) {
        if (!numberOf(fields.front(), decimalComma_))
            return TargetReadFailure{TargetReadError::BadNumber, line};
        if (fields.size() != columns_.size() + 1)
            return TargetReadFailure{TargetReadError::ColumnCount, line};
        std::vector<double> values;
        for (const auto field : fields) {
            const auto value = numberOf(field, decimalComma_);
            if (!value)
                return TargetReadFailure{TargetReadError::BadNumber, line};
            values.push_back(*value);
        }
        const double frequency = values.front();
        if (frequency <= 0 || frequency > kMaxFrequency ||
            std::any_of(values.begin() + 1, values.end(), [](double gain) { return std::abs(gain) > kMaxGainDb; }))
            return TargetReadFailure{TargetReadError::BadValue, line};
        if (!frequencies_.empty() && frequency <= frequencies_.back())
            return TargetReadFailure{TargetReadError::NotIncreasing, line};
        frequencies_.push_back(frequency);
        for (std::size_t c = 0; c < columns_.size(); ++c)
            columns_[c].push_back(values[c + 1]);
        return std::nullopt;
    }

    std::variant<TargetTable, TargetReadFailure> finish(int skippedLines) && {
        if (frequencies_.size() < 2)
            return TargetReadFailure{TargetReadError::Empty, 0};
        TargetTable table;
        table.frequencies = std::move(frequencies_);
        table.columns = std::move(columns_);
        table.skippedLines = skippedLines;
        return table;
    }

private:
    std::vector<double> frequencies_;
    std::vector<std::vector<double>> columns_;
    bool decimalComma_;
};

std::variant<TargetTable, TargetReadFailure> readGraphicEq(std::string_view pairs, int line, int skippedLines) {
    PointCollector points(1);
    std::size_t start = 0;
    for (bool last = false; !last;) {
        const auto semicolon = pairs.find(';', start);
        last = semicolon == std::string_view::npos;
        const auto pair = trimmed(pairs.substr(start, semicolon - start));
        start = semicolon + 1;
        if (pair.empty())
            continue;
        if (auto failure = points.add(fieldsOf(pair), line))
            return *failure;
    }
    return std::move(points).finish(skippedLines);
}

std::size_t preselectedColumn(const std::vector<std::string>& names) {
    for (const std::string_view wanted : {"equalization", "target"}) {
        for (std::size_t c = 0; c < names.size(); ++c) {
            if (plain_text::sameWord(names[c], wanted))
                return c;
        }
    }
    return 0;
}

// A comment line without its mark: measurement programs write their column header as one
// ("* Freq(Hz) SPL(dB) Phase(degrees)").
std::string_view commentText(std::string_view line) {
    line.remove_prefix(line.starts_with("//") ? 2 : 1);
    return trimmed(line);
}

// A line that starts like a row of numbers, not a header or a comment.
bool looksLikeRow(std::string_view line) {
    return !line.empty() && !isComment(line) &&
           std::string_view("0123456789+-.").find(line.front()) != std::string_view::npos;
}

// The spreadsheets' first line that names the separator: "sep=;".
std::optional<char> declaredSeparator(std::string_view line) {
    if (line.size() == 5 && startsWithWord(line, "sep="))
        return line[4];
    return std::nullopt;
}

// The layout the rows are written in: semicolons where a row has one; blanks with decimal commas where every
// row reads so as two numbers or more ("20,5 3,2"); else commas or blanks as each line has them.
Layout layoutOf(const std::vector<std::string_view>& lines) {
    std::vector<std::string_view> rows;
    for (const auto raw : lines) {
        if (const auto line = trimmed(raw); looksLikeRow(line))
            rows.push_back(line);
    }
    if (std::ranges::any_of(rows, [](std::string_view row) { return row.find(';') != std::string_view::npos; }))
        return Layout::SemicolonsDecimalComma;
    const auto readsWithDecimalCommas = [](std::string_view row) {
        const auto fields = plain_text::words(row);
        return fields.size() >= 2 &&
               std::ranges::all_of(fields, [](auto field) { return numberOf(field, true).has_value(); });
    };
    const bool anyComma =
        std::ranges::any_of(rows, [](std::string_view row) { return row.find(',') != std::string_view::npos; });
    if (anyComma && std::ranges::all_of(rows, readsWithDecimalCommas))
        return Layout::BlanksDecimalComma;
    return Layout::CommasOrBlanks;
}

// A row cut at commas into more than two whole numbers could as well be fewer numbers with decimal commas:
// "20,3,5" is 20 Hz with two gains, 20.3 Hz at 5 dB or 20 Hz at 3.5 dB.
bool commasAreAmbiguous(std::string_view row, const std::vector<std::string_view>& fields) {
    return fields.size() > 2 && row.find(',') != std::string_view::npos && row.find('.') == std::string_view::npos;
}

std::variant<TargetTable, TargetReadFailure> readTable(const std::vector<std::string_view>& lines) {
    // "sep=;" on the first line says how the rows are cut.
    std::optional<Layout> declared;
    std::optional<std::size_t> separatorLine;
    int skipped = 0;
    const auto first = std::ranges::find_if(lines, [](std::string_view line) { return !trimmed(line).empty(); });
    if (first != lines.end()) {
        if (const auto separator = declaredSeparator(trimmed(*first))) {
            separatorLine = static_cast<std::size_t>(first - lines.begin());
            if (*separator == ';')
                declared = Layout::SemicolonsDecimalComma;
            else if (*separator == ',')
                declared = Layout::CommasOrBlanks;
            else if (*separator == '\t' || *separator == ' ')
                declared = Layout::BlanksDecimalComma;
            else
                return TargetReadFailure{TargetReadError::BadNumber, static_cast<int>(*separatorLine) + 1};
            ++skipped;
        }
    }
    const Layout layout = declared.value_or(layoutOf(lines));
    std::optional<PointCollector> points;
    // The header lines before the first row, and the comment line right before it.
    std::vector<std::vector<std::string_view>> headers;
    std::vector<std::string_view> commentHeader;
    // The first row cut at commas into more whole numbers than two, unless the file says how it is cut.
    std::optional<int> ambiguousRow;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const auto line = trimmed(lines[i]);
        if (line.empty() || i == separatorLine)
            continue;
        if (isComment(line)) {
            ++skipped;
            if (!points)
                commentHeader = fieldsOf(commentText(line), layout);
            continue;
        }
        const auto fields = fieldsOf(line, layout);
        if (!points) {
            if (!numberOf(fields.front(), decimalCommaIn(layout))) {
                headers.push_back(fields);
                commentHeader.clear();
                ++skipped;
                continue;
            }
            if (fields.size() < 2)
                return TargetReadFailure{TargetReadError::ColumnCount, lineNumber};
            points.emplace(fields.size() - 1, decimalCommaIn(layout));
            if (!declared && layout == Layout::CommasOrBlanks && commasAreAmbiguous(line, fields))
                ambiguousRow = lineNumber;
        }
        if (auto failure = points->add(fields, lineNumber))
            return *failure;
    }
    if (!points)
        return TargetReadFailure{TargetReadError::Empty, 0};
    auto result = std::move(*points).finish(skipped);
    auto* table = std::get_if<TargetTable>(&result);
    if (!table)
        return result;
    const auto fits = [table](const std::vector<std::string_view>& fields) {
        return fields.size() == table->columns.size() + 1;
    };
    const auto header = std::find_if(headers.rbegin(), headers.rend(), fits);
    const auto& names = header != headers.rend() ? *header : commentHeader;
    // A header naming as many columns says the commas separate them.
    if (ambiguousRow && !fits(names))
        return TargetReadFailure{TargetReadError::AmbiguousComma, *ambiguousRow};
    if (fits(names)) {
        for (std::size_t c = 1; c < names.size(); ++c)
            table->names.emplace_back(names[c]);
        table->preselected = preselectedColumn(table->names);
    }
    return result;
}

}  // namespace

std::variant<TargetTable, TargetReadFailure> readTargetFile(std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(kMaxTargetFileBytes))
        return TargetReadFailure{TargetReadError::TooLarge, 0};
    const auto text = parametric_eq::decodeText(bytes);
    if (!text)
        return TargetReadFailure{TargetReadError::NotText, 0};
    const auto lines = plain_text::lines(*text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = trimmed(lines[i]);
        if (!startsWithWord(line, kGraphicEqKeyword))
            continue;
        const int others = static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                                          [](std::string_view l) { return !trimmed(l).empty(); })) -
                           1;
        return readGraphicEq(line.substr(kGraphicEqKeyword.size()), static_cast<int>(i) + 1, others);
    }
    return readTable(lines);
}

TargetCurve curveOf(const TargetTable& table, std::size_t column) {
    if (table.columns.empty())
        return {table.frequencies, {}};
    return {table.frequencies, table.columns[std::min(column, table.columns.size() - 1)]};
}

}  // namespace dsp_panel::target_curve
