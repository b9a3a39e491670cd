/*
 * Tests the CSV config reader from the bottom up: splitting lines, parsing fields, typed lookups
 * on a shared table, and loading through the Utils bridge. Counting the key as column 1, a lookup
 * takes column 2 on iPhone 4, 3 on iPhone 5 or Android and 4 on iPad, and goes back to column 2
 * when that cell is empty or absent. Table tests that depend on the class therefore call load
 * first.
 */
#include <map>

#include "core/config_csv.h"
#include "core/device_fixture.h"
#include "core/utils.h"
#include "engine/log.h"
#include "support/null_services.h"

namespace {

using Fields = std::vector<std::string>;

// A final line break leaves an empty last line, so a text of ten terminated rows counts as eleven
// lines.
TEST(ConfigCSVSplit, LineEndings) {
    struct Case {
        const char* text;
        Fields lines;
    };
    const Case cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b", ""}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        // CR LF with a blank line keeps an empty line; LF with one blank line drops it.
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "b"}},
        // A run of n line feeds becomes ceil(n / 2).
        {"a\n\n\nb", {"a", "", "b"}},
        {"a\n\n\n\n\nb", {"a", "", "", "b"}},
        {"a\rb", {"a", "b"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigCSV::splitLines(c.text), c.lines) << testing::PrintToString(c.text);
    }
}

// A separator ends a field but does not open another at the end of the line: \"a,\" gives one
// field and \",,\" gives two empty ones. An empty line has no fields, while a quoted empty string
// is one empty field.
TEST(ConfigCSVParse, Fields) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {"a,", {"a"}},
        {",,", {"", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\"\"\"", {"\""}},
        {"\"\"", {""}},
        {"\"a\",", {"a"}},
        {"a\"b,c", {"a\"b", "c"}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigCSV::parseCSVLine(c.line), c.fields) << c.line;
    }
    EXPECT_EQ(ConfigCSV::parseCSVLine("a;b,c", ';'), (Fields{"a", "b,c"}));

    // The optional callback receives the same finished list of fields that a plain call returns.
    Fields seen;
    ConfigCSV::parseCSVLine("k,v", ',', [&](const Fields& f) { seen = f; });
    EXPECT_EQ(seen, (Fields{"k", "v"}));
}

// The four lines fail for an unclosed quote, text after a closing quote, a blank after a closing
// quote, and a doubled quote that reads as an escape and so leaves the field open.
TEST(ConfigCSVParse, MalformedQuotesThrow) {
    for (const char* line : {"\"abc", "\"a\"b,c", "x,\"y\" ,z", "\"a\"\""}) {
        EXPECT_THROW(ConfigCSV::parseCSVLine(line), ConfigCSVError) << line;
    }
}

// Columns x4, x5 and xpad hold the points that stringCoord pairs with the text in columns 2 to 4.
// The key \"banner ad\" appears twice, which tells first-match lookups from those that collect
// every match.
constexpr const char* kTable =
    "key,iphone4,iphone5,ipad,x4,x5,xpad\n"
    "appstore id,123456\n"
    "banner ad,X,,Y\n"
    "interstitial ad,I4,I5,IPAD\n"
    "quoted,\"  a\"\"b  \"\n"
    "size,\"10,20\",\"30, 40\"\n"
    "scalar,1.5e2,abc\n"
    "triple,\"1,2,3\"\n"
    "label,Go,,,\"5,6\",,\"7,8\"\n"
    "banner ad,second\n";

class ConfigCSVTable : public DeviceTest {
  protected:
    // Built before the test body calls load, yet later lookups follow the loaded device, so the
    // column is chosen at each lookup and not while parsing.
    std::shared_ptr<ConfigCSV> csv = ConfigCSV::createFromText(kTable, "test.csv");
};

TEST_F(ConfigCSVTable, StringsByClass) {
    struct Case {
        engine::Size frame;
        G::Target target;
        const char* banner;
        const char* interstitial;
    };
    const Case cases[] = {
        {{640, 960}, G::Target::DesktopPlayer, "X", "I4"},
        {{640, 1136}, G::Target::DesktopPlayer, "X", "I5"},
        {{1536, 2048}, G::Target::DesktopPlayer, "Y", "IPAD"},
        // Android always picks column 3; empty there gives column 2.
        {{1536, 2048}, G::Target::Android, "X", "I5"},
    };
    for (const auto& c : cases) {
        load(c.target, c.frame);
        EXPECT_EQ(csv->string("banner ad"), c.banner);
        EXPECT_EQ(csv->string("interstitial ad"), c.interstitial);
        // Only the key and one value: the value on every class.
        EXPECT_EQ(csv->string("appstore id"), "123456");
    }
}

TEST_F(ConfigCSVTable, TrimsQuotedFieldsAndUnescapesQuotes) {
    ASSERT_TRUE(csv->ok());
    EXPECT_EQ(csv->string("quoted"), "a\"b");
    EXPECT_EQ(csv->line("quoted"), (Fields{"quoted", "a\"b"}));
}

TEST_F(ConfigCSVTable, HeaderAndMissingKeys) {
    EXPECT_TRUE(csv->line("key").empty());
    EXPECT_FALSE(csv->string("key").has_value());
    EXPECT_TRUE(csv->line("nope").empty());
    EXPECT_FALSE(csv->string("nope").has_value());
    EXPECT_TRUE(csv->number("nope").isNull());
    EXPECT_FALSE(csv->point("nope").has_value());
    EXPECT_FALSE(csv->size("nope").has_value());
    // The first row with the key wins.
    EXPECT_EQ(csv->string("banner ad"), "X");

    // The flag is read at lookup time: clearing it on a finished table is enough to make the
    // header row findable.
    csv->ignoreHeader = false;
    EXPECT_EQ(csv->line("key").size(), 7u);
}

TEST_F(ConfigCSVTable, SubstringLookupsInFileOrder) {
    auto rows = csv->linesKeyContains(" ad");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "banner ad");
    EXPECT_EQ(rows[1][0], "interstitial ad");
    EXPECT_EQ(rows[2][1], "second");
    auto strings = csv->stringKeyContains(" ad");
    // One entry per matching row, repeated keys included, so the result lines up with
    // linesKeyContains.
    EXPECT_EQ(strings, (std::vector<std::optional<std::string>>{"X", "I4", "second"}));
    EXPECT_TRUE(csv->linesKeyContains("AD").empty()) << "case-sensitive";
    EXPECT_TRUE(csv->linesKeyContains("key").empty()) << "never the header";
}

TEST_F(ConfigCSVTable, NumbersPointsAndSizes) {
    load(G::Target::DesktopPlayer, {640, 960});
    EXPECT_EQ(csv->point("size"), (engine::Vec2{10, 20}));
    EXPECT_EQ(csv->size("size"), (engine::Size{10, 20}));
    // The quotes keep \"10,20\" together as one cell, which then reads as a list of two numbers.
    EXPECT_TRUE(csv->number("size").isList());

    load(G::Target::DesktopPlayer, {640, 1136});
    EXPECT_EQ(csv->point("size"), (engine::Vec2{30, 40})) << "blank before a number is allowed";

    // Only an empty or absent cell goes back to column 2. The text abc is neither, so the result
    // is null and not the 150 from column 2.
    EXPECT_TRUE(csv->number("scalar").isNull()) << "column 3 holds abc";

    load(G::Target::DesktopPlayer, {640, 960});
    auto scalar = csv->number("scalar");
    EXPECT_FALSE(scalar.isList());
    EXPECT_EQ(scalar.value(), 150.0);
    EXPECT_FALSE(csv->point("scalar").has_value());

    load(G::Target::DesktopPlayer, {1536, 2048});
    // Column 4 absent: column 2.
    EXPECT_EQ(csv->number("scalar").value(), 150.0);
    EXPECT_EQ(csv->number("triple").list().size(), 3u);
    EXPECT_FALSE(csv->point("triple").has_value()) << "a point needs exactly two numbers";
    EXPECT_TRUE(csv->number("banner ad").isNull()) << "Y is not a number";

    // "appstore id", "interstitial ad", "size", "scalar".
    auto points = csv->pointKeyContains("s");
    using P = std::optional<engine::Vec2>;
    // Rows without a valid point keep their place as nullopt. The size row has no iPad cell, so
    // its point comes from column 2.
    EXPECT_EQ(points,
              (std::vector<P>{std::nullopt, std::nullopt, engine::Vec2{10, 20}, std::nullopt}));
}

TEST_F(ConfigCSVTable, StringCoord) {
    load(G::Target::DesktopPlayer, {640, 960});
    // On iPhone 4 the text comes from column 2 and the point from column 5.
    auto [text, point] = csv->stringCoord("label");
    EXPECT_EQ(text, "Go");
    EXPECT_EQ(point, (engine::Vec2{5, 6}));

    load(G::Target::DesktopPlayer, {640, 1136});
    EXPECT_EQ(csv->stringCoord("label").second, (engine::Vec2{5, 6})) << "empty falls back";

    load(G::Target::DesktopPlayer, {1536, 2048});
    // Text and point fall back separately: on iPad the empty column 4 gives the text Go from
    // column 2, while column 7 supplies its own point.
    EXPECT_EQ(csv->stringCoord("label").second, (engine::Vec2{7, 8}));
    auto all = csv->stringCoordKeyContains("lab");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "Go");
}

// The whole cell must be a decimal number, so \"1e\" and \"1 2\" fail instead of giving the part
// that parses. Hex and inf are refused too, although strtod would take them.
TEST(ConfigCSVNumbers, DecimalForms) {
    struct Case {
        const char* cell;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"42", 42.0},          {"-3.25", -3.25},      {"+7", 7.0},         {".5", 0.5},
        {"5.", 5.0},           {"1e3", 1000.0},       {"2E-2", 0.02},      {"0x10", std::nullopt},
        {"1e", std::nullopt},  {"abc", std::nullopt}, {".", std::nullopt}, {"inf", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        // Puts the cell in quotes under a throwaway header, so that the row is not itself hidden
        // as the header.
        std::string text = std::string("h\nk,\"") + c.cell + "\"\n";
        auto csv = ConfigCSV::createFromText(text, "n.csv");
        EXPECT_EQ(csv->number("k").value(), c.value) << c.cell;
    }
}

TEST(ConfigCSVLines, CrLfWithBlankLineKeepsRowsFindable) {
    auto csv = ConfigCSV::createFromText("key,v\r\nfirst,1\r\n\r\nsecond,2\r\n", "crlf.csv");
    // The lines are the header, first, an empty one, second, and the empty one after the last
    // break. Blank lines stay in both lists, which keeps the key at an index matched to the row at
    // that index.
    ASSERT_EQ(csv->_csvtable.size(), 5u);
    EXPECT_TRUE(csv->_csvtable[2].empty());
    EXPECT_EQ(csv->_csvkeys[2], "");
    EXPECT_EQ(csv->string("first"), "1");
    EXPECT_EQ(csv->string("second"), "2");
    EXPECT_EQ(csv->_csvkeys.size(), csv->_csvtable.size());
}

TEST(ConfigCSVLines, MalformedFileGivesAnEmptyTableAndALogLine) {
    engine::LogCapture capture;
    auto csv = ConfigCSV::createFromText("key,v\ngood,1\nbad,\"open\n", "bad.csv");
    EXPECT_FALSE(csv->ok());
    // One bad line discards the whole table, even the good row read before it. The logged line
    // number counts from 1 and includes the header.
    EXPECT_FALSE(csv->string("good").has_value());
    EXPECT_TRUE(capture.contains("bad.csv line 3"));
}

// Serves asset files from a map.
class AssetUtils : public test_support::NullUtils {
  public:
    std::map<std::string, std::string> files;

    bool isFileExist(const std::string& path) override { return files.count(path) > 0; }
    // An unknown name gives a null pointer, which ConfigCSV::create turns into a table that is not
    // ok.
    std::unique_ptr<NativeData> getFileData(const std::string& name) override {
        auto it = files.find(name);
        return it == files.end() ? nullptr : std::make_unique<NativeData>(it->second);
    }
};

TEST(ConfigCSVCreate, ReadsThroughTheNativeBridge) {
    auto utils = std::make_shared<AssetUtils>();
    utils->files["app.csv"] = kTable;
    // The bridge is global, so the previous one is kept and put back at the end. The checks in
    // between are EXPECTs, which do not return early and skip that step.
    auto previous = Utils::install(utils);
    engine::LogCapture capture;

    auto csv = ConfigCSV::create("app.csv");
    EXPECT_TRUE(csv->ok());
    EXPECT_EQ(csv->string("appstore id"), "123456");
    // Ten rows plus the empty line after the final break.
    EXPECT_TRUE(capture.contains("total 11 CSV lines in file app.csv"));
    EXPECT_TRUE(capture.contains("ConfigCSV: CSV parsed in"));

    auto missing = ConfigCSV::create("missing.csv");
    EXPECT_FALSE(missing->ok());
    EXPECT_FALSE(missing->string("appstore id").has_value());
    Utils::install(previous);
}

}  // namespace
