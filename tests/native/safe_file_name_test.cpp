/*
 * Checks which names are accepted as plain file names, how a folder and a name are joined, and
 * that an atomic write replaces a file whole and refuses a name that leads out of its folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "native/safe_file_name.h"

namespace fs = std::filesystem;

namespace {

TEST(SafeFileName, PlainNamesOnly) {
    // Dots are refused only as the whole name "." or "..": "..hidden" merely starts with them and
    // passes.
    for (const char* ok : {"icon.png", "a b.png", "x?y=1", "..hidden", "ÿ.png"}) {
        EXPECT_TRUE(native::isSafeFileName(ok)) << ok;
    }
    for (const char* bad : {"", ".", "..", "a/b", "/abs", "a\\b", "x\x01", "del\x7f"}) {
        EXPECT_FALSE(native::isSafeFileName(bad)) << testing::PrintToString(bad);
    }
    EXPECT_EQ(native::joinPath("/w/", "a.png"), "/w/a.png");
    EXPECT_EQ(native::joinPath("/w", "a.png"), "/w/a.png");
}

TEST(SafeFileName, AtomicWriteReplacesWholeFile) {
    fs::path dir = fs::path(::testing::TempDir()) / ("atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    // The folder was just removed, so the first write also has to create it.
    ASSERT_TRUE(native::writeFileAtomically(dir.string(), "f.txt", "first", &error)) << error;
    ASSERT_TRUE(native::writeFileAtomically(dir.string(), "f.txt", "second", &error)) << error;
    std::ifstream in(dir / "f.txt");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second");
    // A single entry means that no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(native::writeFileAtomically(dir.string(), "../f.txt", "x", &error));
    fs::remove_all(dir);
}

}  // namespace
