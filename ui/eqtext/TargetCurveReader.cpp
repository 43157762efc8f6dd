#include "ui/eqtext/TargetCurveReader.h"

#include "ui/eqtext/ParametricEqReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace dsp_panel::target_curve {

namespace {

constexpr std::string_view kBlanks = " \t\f\v";
constexpr std::string_view kGraphicEqKeyword = "graphiceq:";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i])
            return false;
    }
    return true;
}

bool isComment(std::string_view line) {
    return line.starts_with('#') || line.starts_with('*') || line.starts_with("//");
}

// With a comma the fields are what the commas separate (so an empty cell is a field); without one, the
// runs of blanks separate them.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    if (line.find(',') != std::string_view::npos) {
        std::size_t start = 0;
        for (;;) {
            const auto comma = line.find(',', start);
            fields.push_back(trimmed(line.substr(start, comma - start)));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        return fields;
    }
    std::size_t i = 0;
    while ((i = line.find_first_not_of(kBlanks, i)) != std::string_view::npos) {
        const auto end = line.find_first_of(kBlanks, i);
        fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

std::optional<double> numberOf(std::string_view field) {
    if (field.starts_with('+'))
        field.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Collects points row by row and checks each as it comes.
class PointCollector {
public:
    explicit PointCollector(std::size_t gainColumns) : columns_(gainColumns) {}

    std::optional<TargetReadFailure> add(const std::vector<std::string_view>& fields, int line) {
        if (!numberOf(fields.front()))
            return TargetReadFailure{TargetReadError::BadNumber, line};
        if (fields.size() != columns_.size() + 1)
            return TargetReadFailure{TargetReadError::ColumnCount, line};
        std::vector<double> values;
        for (const auto field : fields) {
            const auto value = numberOf(field);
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
            std::string lower = names[c];
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
            if (lower == wanted)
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

std::variant<TargetTable, TargetReadFailure> readTable(const std::vector<std::string_view>& lines) {
    std::optional<PointCollector> points;
    // The header lines before the first row, and the comment line right before it.
    std::vector<std::vector<std::string_view>> headers;
    std::vector<std::string_view> commentHeader;
    int skipped = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const auto line = trimmed(lines[i]);
        if (line.empty())
            continue;
        if (isComment(line)) {
            ++skipped;
            if (!points)
                commentHeader = fieldsOf(commentText(line));
            continue;
        }
        const auto fields = fieldsOf(line);
        if (!points) {
            if (!numberOf(fields.front())) {
                headers.push_back(fields);
                commentHeader.clear();
                ++skipped;
                continue;
            }
            if (fields.size() < 2)
                return TargetReadFailure{TargetReadError::ColumnCount, lineNumber};
            points.emplace(fields.size() - 1);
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
    const auto lines = linesOf(*text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = trimmed(lines[i]);
        if (!startsWithNoCase(line, kGraphicEqKeyword))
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
