/*
 * Turns CSV text into rows and keys held in two parallel lists, then answers lookups by scanning
 * the keys. Loading cuts the text into lines, parses and trims each one, and ends with the full
 * table or, after one malformed line, with an empty one. A lookup finds its row or rows, picks the
 * cell for the device class and, for numbers, points and sizes, parses that cell as CSV a second
 * time. A malformed cell gives null there instead of throwing.
 */
#include "core/config_csv.h"

#include <cctype>

#include "core/utils.h"
#include "core/value_pickers.h"
#include "engine/clock.h"
#include "engine/decimal_text.h"
#include "engine/log.h"

namespace {

bool isBlank(char c) {
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isBlank(s[b])) {
        ++b;
    }
    while (e > b && isBlank(s[e - 1])) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

// A decimal number: optional sign, digits with an optional fraction, optional exponent.
// Blanks around it are allowed.
std::optional<double> parseDecimal(std::string_view raw) {
    std::string s = trim(raw);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "-" and "." do not.
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ++j;
            ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
        i = j;
    }
    // The whole text must be used up: "12px" stops at index 2 of 4 and gives null, not 12.
    if (i != s.size()) {
        return std::nullopt;
    }
    // At least one digit was found, so s[0] exists. A leading plus is accepted but not handed on;
    // a minus is.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    return engine::parseDecimal(
        std::string_view(first, static_cast<std::size_t>(s.data() + s.size() - first)));
}

// Splits the cell as a CSV line of its own: "10,20" gives two numbers, "abc" one null field, and
// an empty cell no fields at all. A field that is not a number keeps its place as null.
ConfigNumber toNumber(const std::optional<std::string>& text) {
    if (!text) {
        return {};
    }
    std::vector<std::string> fields;
    try {
        fields = ConfigCSV::parseCSVLine(*text);
    } catch (const ConfigCSVError&) {
        return {};
    }
    std::vector<std::optional<double>> numbers;
    numbers.reserve(fields.size());
    for (const auto& f : fields) {
        numbers.push_back(parseDecimal(f));
    }
    return ConfigNumber(std::move(numbers));
}

// line() returns a reference, so a missing key needs a row that outlives the call.
const ConfigCSV::Row kEmptyRow;

// Column `firstColumn` (0-based) and the two after it hold the per-class values.
std::optional<std::string> pickCell(const ConfigCSV::Row& row, size_t firstColumn) {
    auto cell = [&](size_t i) -> std::optional<std::string> {
        if (i < row.size()) {
            return row[i];
        }
        return std::nullopt;
    };
    // With firstColumn 1 the classes read index 1, 2 or 3. On a tablet the row {"k", "10"} has no
    // index 3, so the fallback returns "10"; the result is null only if the row is too short for
    // firstColumn too.
    size_t column = G::iOSValue<size_t>(firstColumn, firstColumn + 1, firstColumn + 2);
    auto chosen = cell(column);
    if (!chosen || chosen->empty()) {
        return cell(firstColumn);
    }
    return chosen;
}

}  // namespace

std::optional<engine::Vec2> ConfigNumber::asPair() const {
    if (_fields.size() != 2 || !_fields[0] || !_fields[1]) {
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(*_fields[0]), static_cast<float>(*_fields[1])};
}

std::vector<std::string> ConfigCSV::splitLines(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c == '\r') {
            c = '\n';
        }
    }
    std::string joined;
    joined.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        joined.push_back(s[i]);
        // Halves a run of line feeds: "a\r\nb" has become "a\n\nb" and ends as two lines. Three in
        // a row leave two, hence one empty line between.
        if (s[i] == '\n' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
        }
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t lf = joined.find('\n', start);
        // The rest after the last line feed is kept even when empty, so the result has at least
        // one line.
        if (lf == std::string::npos) {
            lines.push_back(joined.substr(start));
            break;
        }
        lines.push_back(joined.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> ConfigCSV::parseCSVLine(std::string_view line, char separator,
                                                 const FieldsCallback& callback) {
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        // A quote is special only as a field's first character; in a"b or after a blank it is
        // plain text. An empty line gives no fields, and a separator at the very end adds none.
        if (line[pos] == '"') {
            std::string value;
            size_t from = pos + 1;
            while (true) {
                size_t close = line.find('"', from);
                if (close == std::string_view::npos) {
                    throw ConfigCSVError("unmatched \" in a quoted field");
                }
                value.append(line.substr(from, close - from));
                // A doubled quote stands for one: "a""b" appends a and a quote, resumes at index
                // 4, then closes at index 5 as a"b.
                if (close + 1 < line.size() && line[close + 1] == '"') {
                    value.push_back('"');
                    from = close + 2;
                    continue;
                }
                size_t after = close + 1;
                if (after < line.size() && line[after] != separator) {
                    throw ConfigCSVError("unexpected character after a closing \"");
                }
                // Steps over the separator; at the end of the line this passes line.size(), which
                // ends the outer loop.
                pos = after + 1;
                break;
            }
            fields.push_back(std::move(value));
        } else {
            size_t sep = line.find(separator, pos);
            if (sep == std::string_view::npos) {
                fields.emplace_back(line.substr(pos));
                break;
            }
            fields.emplace_back(line.substr(pos, sep - pos));
            pos = sep + 1;
        }
    }
    // Runs once, after the whole line has parsed, so a line that throws never reaches the
    // callback.
    if (callback) {
        callback(fields);
    }
    return fields;
}

std::shared_ptr<ConfigCSV> ConfigCSV::create(const std::string& fileName) {
    auto data = Utils::sharedUtils().getFileData(fileName);
    if (!data) {
        engine::log("ConfigCSV: cannot read %s, using an empty table", fileName.c_str());
        auto table = std::make_shared<ConfigCSV>();
        table->_error = "cannot read " + fileName;
        return table;
    }
    std::string text = data->getData();
    data.reset();
    return createFromText(text, fileName);
}

std::shared_ptr<ConfigCSV> ConfigCSV::createFromText(const std::string& text,
                                                     const std::string& name) {
    auto table = std::make_shared<ConfigCSV>();
    table->build(text, name);
    return table;
}

// Lines are cut before quotes are read, so a quoted field cannot span lines: its first part counts
// as unmatched and empties the table.
void ConfigCSV::build(const std::string& text, const std::string& name) {
    double started = engine::wallClock();
    _csvlines = splitLines(text);
    engine::log("total %d CSV lines in file %s", static_cast<int>(_csvlines.size()), name.c_str());
    for (size_t i = 0; i < _csvlines.size(); ++i) {
        Row row;
        try {
            row = parseCSVLine(_csvlines[i]);
        } catch (const ConfigCSVError& e) {
            engine::log("ConfigCSV: %s in %s line %d, using an empty table", e.what(), name.c_str(),
                        static_cast<int>(i + 1));
            _error = e.what();
            // Rows and keys are cleared together because lookups use an index in one to read the
            // other. The raw lines stay.
            _csvtable.clear();
            _csvkeys.clear();
            _ok = false;
            return;
        }
        for (auto& field : row) {
            // Trimming follows parsing, so blanks inside quotes go too.
            field = trim(field);
        }
        // The key is copied before the row is moved away. A line without fields still gets an
        // empty key, which keeps both lists in step.
        _csvkeys.push_back(row.empty() ? std::string() : row.front());
        _csvtable.push_back(std::move(row));
    }
    _ok = true;
    engine::log("ConfigCSV: CSV parsed in %.2f seconds", engine::wallClock() - started);
}

// Scans in file order, so the first of several equal keys wins. The reference points into the
// table and holds only while the table is unchanged.
const ConfigCSV::Row& ConfigCSV::line(const std::string& key) const {
    for (size_t i = ignoreHeader ? 1 : 0; i < _csvkeys.size(); ++i) {
        if (_csvkeys[i] == key) {
            return _csvtable[i];
        }
    }
    return kEmptyRow;
}

std::vector<ConfigCSV::Row> ConfigCSV::linesKeyContains(const std::string& text) const {
    std::vector<Row> rows;
    for (size_t i = ignoreHeader ? 1 : 0; i < _csvkeys.size(); ++i) {
        if (_csvkeys[i].find(text) != std::string::npos) {
            rows.push_back(_csvtable[i]);
        }
    }
    return rows;
}

std::optional<std::string> ConfigCSV::string(const std::string& key) const {
    return pickCell(line(key), 1);
}

ConfigNumber ConfigCSV::number(const std::string& key) const {
    return toNumber(string(key));
}

// A file cell written "10,20" with its quotes loses them in build(); number() then splits it at
// the comma into x 10 and y 20. One number, three, or a bad field gives null.
std::optional<engine::Vec2> ConfigCSV::point(const std::string& key) const {
    return number(key).asPair();
}

std::optional<engine::Size> ConfigCSV::size(const std::string& key) const {
    auto pair = number(key).asPair();
    if (!pair) {
        return std::nullopt;
    }
    return engine::Size{pair->x, pair->y};
}

ConfigCSV::StringCoord ConfigCSV::stringCoord(const std::string& key) const {
    const Row& row = line(key);
    // Text and coordinate fall back separately: a tablet reads index 3 and index 6, and an empty
    // index 6 turns to index 4 without affecting the text.
    return {pickCell(row, 1), toNumber(pickCell(row, 4)).asPair()};
}

std::vector<std::optional<std::string>> ConfigCSV::stringKeyContains(
    const std::string& text) const {
    std::vector<std::optional<std::string>> out;
    for (const auto& row : linesKeyContains(text)) {
        // A row without a value still adds a null, so entry i belongs to row i of
        // linesKeyContains().
        out.push_back(pickCell(row, 1));
    }
    return out;
}

std::vector<ConfigNumber> ConfigCSV::numberKeyContains(const std::string& text) const {
    std::vector<ConfigNumber> out;
    for (const auto& row : linesKeyContains(text)) {
        out.push_back(toNumber(pickCell(row, 1)));
    }
    return out;
}

std::vector<std::optional<engine::Vec2>> ConfigCSV::pointKeyContains(
    const std::string& text) const {
    std::vector<std::optional<engine::Vec2>> out;
    for (const auto& n : numberKeyContains(text)) {
        // Nulls are kept here as well, so points line up with the numbers and rows they come from.
        out.push_back(n.asPair());
    }
    return out;
}

std::vector<std::optional<engine::Size>> ConfigCSV::sizeKeyContains(const std::string& text) const {
    std::vector<std::optional<engine::Size>> out;
    for (const auto& n : numberKeyContains(text)) {
        auto pair = n.asPair();
        out.push_back(pair ? std::optional<engine::Size>(engine::Size{pair->x, pair->y})
                           : std::nullopt);
    }
    return out;
}

std::vector<ConfigCSV::StringCoord> ConfigCSV::stringCoordKeyContains(
    const std::string& text) const {
    std::vector<StringCoord> out;
    for (const auto& row : linesKeyContains(text)) {
        out.emplace_back(pickCell(row, 1), toNumber(pickCell(row, 4)).asPair());
    }
    return out;
}
