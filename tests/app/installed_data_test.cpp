/*
 * Checks installedDataFolder against a real directory tree built in a temporary folder. One table
 * covers the hits, with and without a trailing slash on the executable's folder, and the misses,
 * which must give an empty optional.
 */
#include "app/installed_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// An installed tree: PREFIX/games beside PREFIX/share/games/safari-road-trip/assets/iPhone.
TEST(InstalledData, FoundBesideTheExecutableOnlyWhenItHoldsTheAssets) {
    const fs::path prefix = test_support::uniqueTempDir("installed-data");
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share/games/safari-road-trip/assets/iPhone");
    fs::create_directories(prefix / "share/games/empty");
    const std::string games = (prefix / "games").string() + "/";

    struct Case {
        std::string folder;
        const char* relative;
        bool found;
    };
    // The folder "empty" exists but has no assets/iPhone in it, so existence alone must not count.
    // Both hits must give the same path, with the ".." of the relative part resolved, since the
    // strings are compared exactly.
    const Case cases[] = {
        {games, "../share/games/safari-road-trip", true},
        {(prefix / "games").string(), "../share/games/safari-road-trip", true},
        {games, "../share/games/empty", false},
        {games, "../share/games/missing", false},
        {"", "../share/games/safari-road-trip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " + " + c.relative);
        const std::optional<std::string> found = installedDataFolder(c.folder, c.relative);
        ASSERT_EQ(found.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(*found, (prefix / "share/games/safari-road-trip").string());
        }
    }
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace app
