// The asset paths written in the game's code must be the ones the manifests list (and so the
// ones the generator makes). A literal is accepted when it is a listed path or atlas frame, or
// the tail of a listed path (a name the code joins to a folder); a printf pattern such as
// "map/%d-1.png" must match at least one listed path that way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "assets/string_literals.h"

namespace {

using assets_test::endsWith;

// Files the game writes at run time, not assets it loads.
const char* const kWrittenAtRunTime[] = {"model-level", "screenshot", "keyvalues"};

// regex_match tests the whole literal, so any folder and name may come before the extension, but
// nothing may follow it. A bare ".png" matches as well; ignored() drops it.
const std::regex kAssetLiteral(R"(.*\.(png|jpg|jpeg|plist|pvr\.ccz|mp3|wav|ogg|ttf|otf|csv)$)");

// Paths, frame names and derived texture names go into one flat list, because a literal may name
// any of them. From "map/role.plist" the six characters of ".plist" are cut and "map/role.pvr.ccz"
// is added.
std::vector<std::string> listedNames() {
    std::vector<std::string> names;
    for (const char* m :
         {"pictures.txt", "characters.txt", "particles.txt", "sounds.txt", "data.txt"}) {
        for (const auto& e : assets_test::readManifest(SAFARI_MANIFEST_DIR, m)) {
            names.push_back(e.path);
            if (!e.frame.empty()) {
                names.push_back(e.frame);
            }
            if (endsWith(e.path, ".plist")) {  // the texture beside an atlas plist
                names.push_back(e.path.substr(0, e.path.size() - 6) + ".pvr.ccz");
            }
        }
    }
    return names;
}

// "map/%d-1.png" -> a regex for the tail of a listed name.
std::regex patternRegex(const std::string& pattern) {
    static const std::string special = R"(\^$.|?*+()[]{})";
    std::string re;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            size_t j = i + 1;
            // Skips a width, so "%02d" is treated like "%d".
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
                ++j;
            }
            const char conv = j < pattern.size() ? pattern[j] : '\0';
            if (conv == 'd' || conv == 'i' || conv == 'u') {
                re += "[0-9]+";
                i = j;
                continue;
            }
            // A text argument stands for one path part: "map/%s.plist" accepts "map/role.plist"
            // but not "map/a/role.plist".
            if (conv == 's') {
                re += "[^/]+";
                i = j;
                continue;
            }
            if (conv == '%') {
                re += "%";
                i = j;
                continue;
            }
        }
        // A '%' with any other conversion also ends up here and is matched as a plain character.
        if (special.find(c) != std::string::npos) {
            re += '\\';
        }
        re += c;
    }
    // The prefix lets a match begin at the start of a listed name or right after a slash, never in
    // the middle of a folder or file name.
    return std::regex("(^|.*/)" + re);
}

bool accepted(const std::string& literal, const std::vector<std::string>& names) {
    if (literal.find('%') != std::string::npos) {
        const std::regex re = patternRegex(literal);
        for (const auto& n : names) {
            if (std::regex_match(n, re)) {
                return true;
            }
        }
        return false;
    }
    for (const auto& n : names) {
        // The tail must begin at a folder boundary. In "LV5/i4i5.png", "i4i5.png" follows the
        // slash at index 12 - 8 - 1 = 3 and is accepted; "5/i4i5.png" follows the 'V' at index 1
        // and is not. Equality is tested first, so the listed name is longer here and the index
        // cannot fall below zero. The literal must not be empty; the scan drops empty ones through
        // ignored() first.
        if (n == literal || (endsWith(n, literal) &&
                             (literal.front() == '/' || n[n.size() - literal.size() - 1] == '/'))) {
            return true;
        }
    }
    return false;
}

bool ignored(const std::string& literal) {
    if (literal.empty() || literal.front() == '.' || literal.rfind("/usr/", 0) == 0) {
        return true;  // an extension on its own, or a system file
    }
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole literal is taken as
    // the name.
    const std::string name = literal.substr(literal.rfind('/') + 1);
    for (const char* prefix : kWrittenAtRunTime) {
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(CodePaths, EveryAssetPathInTheCodeIsListed) {
    const auto names = listedNames();
    ASSERT_FALSE(names.empty());
    std::vector<std::string> problems;
    int checked = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(SAFARI_SOURCE_DIR)) {
        const auto ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& lit : assets_test::stringLiterals(text.str())) {
            if (!std::regex_match(lit.text, kAssetLiteral) || ignored(lit.text)) {
                continue;
            }
            ++checked;
            if (!accepted(lit.text, names)) {
                problems.push_back(std::filesystem::relative(f.path(), SAFARI_SOURCE_DIR).string() +
                                   ":" + std::to_string(lit.line) + ": \"" + lit.text + "\"");
            }
        }
    }
    std::string list;
    for (const auto& p : problems) {
        list += "\n  " + p;
    }
    EXPECT_TRUE(problems.empty())
        << "asset paths in the code that no manifest under assets/manifest lists (fix the "
           "name, or list the asset and give it a recipe):"
        << list;
    // A scan that found no asset literals would also report no problems, so at least one must have
    // been checked.
    EXPECT_GT(checked, 0);
}

TEST(CodePaths, LiteralsAreFoundOutsideComments) {
    // The quoted names in both comments must not count, and the quote in the character literal
    // must not open a string. Escapes stay as written, so the second text keeps its backslashes,
    // while the raw string loses its js delimiters.
    const auto lits = assets_test::stringLiterals(
        "// \"a.png\"\nauto x = \"home/1.png\"; /* \"b.png\" */ char q = '\"';\n"
        "auto y = \"say \\\"hi\\\"\";\n"
        "auto r = R\"js(a \"q\" b)js\"; auto z = \"map/road.png\";");
    ASSERT_EQ(lits.size(), 4u);
    EXPECT_EQ(lits[0].text, "home/1.png");
    EXPECT_EQ(lits[0].line, 2);
    EXPECT_EQ(lits[1].text, "say \\\"hi\\\"");
    EXPECT_EQ(lits[2].text, "a \"q\" b");
    EXPECT_EQ(lits[3].text, "map/road.png");
    EXPECT_EQ(lits[3].line, 4);
}

TEST(CodePaths, PatternsAndFolderTailsMatchListedNames) {
    const std::vector<std::string> names{"map/10-1.png", "LV5/i4i5.png", "map/role.plist",
                                         "sister-2-1.png"};
    struct Case {
        const char* literal;
        bool ok;
    } cases[] = {{"map/%d-1.png", true}, {"map/%d-3.png", false},    {"i4i5.png", true},
                 {"5/i4i5.png", false},  {"sister-%d-%d.png", true}, {"map/%s.plist", true},
                 {"map/road.png", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(accepted(c.literal, names), c.ok) << c.literal;
    }
}

}  // namespace
