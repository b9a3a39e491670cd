#pragma once

// The configuration table reader ("app.csv").
//
//   auto csv = ConfigCSV::create("app.csv");            // never null; see ok()
//   std::optional<std::string> id = csv->string("appstore id");
//   auto ads = csv->stringKeyContains(" ad");            // one entry per matching row
//
// Row layout: column 1 the key; columns 2, 3, 4 the value for the iPhone-4, iPhone-5 and tablet
// classes, chosen with G::iOSValue (an absent or empty choice gives column 2); columns 5 to 7 a
// second value per class for the coordinate accessors. The first row is a header that no lookup
// returns (ignoreHeader). A key that is not in the table gives an empty row and null values.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

// A cell read as numbers: the cell is itself parsed as a CSV line, so a quoted "10,20" holds two.
// Each field is a number, or null when it is not a decimal number.
class ConfigNumber {
  public:
    ConfigNumber() = default;
    explicit ConfigNumber(std::vector<std::optional<double>> fields) : _fields(std::move(fields)) {}

    // No value at all: no cell, an empty cell, or one field that is not a number.
    bool isNull() const { return _fields.empty() || (_fields.size() == 1 && !_fields[0]); }
    // Several fields: a list.
    bool isList() const { return _fields.size() > 1; }
    // The number of a one-field cell.
    std::optional<double> value() const { return _fields.size() == 1 ? _fields[0] : std::nullopt; }
    const std::vector<std::optional<double>>& list() const { return _fields; }
    // A list of exactly two numbers.
    std::optional<engine::Vec2> asPair() const;

  private:
    std::vector<std::optional<double>> _fields;
};

// A malformed quoted field.
class ConfigCSVError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ConfigCSV {
  public:
    using Row = std::vector<std::string>;
    using FieldsCallback = std::function<void(const std::vector<std::string>&)>;
    using StringCoord = std::pair<std::optional<std::string>, std::optional<engine::Vec2>>;

    // Reads the file from the app's assets (native getFileData), splits and parses it. A missing
    // or malformed file is logged and gives an empty table (ok() false), so lookups give null.
    static std::shared_ptr<ConfigCSV> create(const std::string& fileName);
    // The same from text already in memory; `name` is used in the log lines.
    static std::shared_ptr<ConfigCSV> createFromText(const std::string& text,
                                                     const std::string& name);

    // Carriage returns become line feeds, each pair of line feeds (scanning from the start,
    // without overlap) becomes one, then the text is cut at every line feed.
    static std::vector<std::string> splitLines(std::string_view text);
    // The fields of one line (untrimmed). Throws ConfigCSVError on a malformed quoted field.
    static std::vector<std::string> parseCSVLine(std::string_view line, char separator = ',',
                                                 const FieldsCallback& callback = {});

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

    // The first row after the header whose key equals `key`; an empty row when there is none.
    const Row& line(const std::string& key) const;
    // Every row after the header whose key contains `text` (case-sensitive), in file order.
    std::vector<Row> linesKeyContains(const std::string& text) const;

    std::optional<std::string> string(const std::string& key) const;
    ConfigNumber number(const std::string& key) const;
    std::optional<engine::Vec2> point(const std::string& key) const;
    std::optional<engine::Size> size(const std::string& key) const;
    StringCoord stringCoord(const std::string& key) const;

    std::vector<std::optional<std::string>> stringKeyContains(const std::string& text) const;
    std::vector<ConfigNumber> numberKeyContains(const std::string& text) const;
    std::vector<std::optional<engine::Vec2>> pointKeyContains(const std::string& text) const;
    std::vector<std::optional<engine::Size>> sizeKeyContains(const std::string& text) const;
    std::vector<StringCoord> stringCoordKeyContains(const std::string& text) const;

    // True by default: the first row is a header.
    bool ignoreHeader = true;

    std::vector<std::string> _csvlines;
    std::vector<Row> _csvtable;
    std::vector<std::string> _csvkeys;

  private:
    void build(const std::string& text, const std::string& name);

    bool _ok = false;
    std::string _error;
};
