/*
 * Checks how file names are resolved, read and written, using real files in temporary directories.
 * The fixture points a new FileUtils singleton at an empty resource root; tests fill it through
 * writeFile and read back through the search paths. Failures are expected to come back as empty
 * values or false, with a log line that LogCapture picks up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "temp_dir.h"

using engine::FileUtils;

namespace {
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::resetInstance();
        files().setResourceRoot(root.str());
    }
    void TearDown() override { FileUtils::resetInstance(); }
    static FileUtils& files() { return FileUtils::getInstance(); }
    // As a member, the directory exists before SetUp uses it and is destroyed after TearDown.
    TempDir root;
};
}  // namespace

TEST_F(FileUtilsTest, SearchPathsInOrderThenTheRoot) {
    writeFile(root.file("assets/iPhone/a.png"), "phone");
    writeFile(root.file("assets/common/a.png"), "common");
    writeFile(root.file("assets/common/b.png"), "b");
    writeFile(root.file("top.txt"), "top");
    files().addSearchPath("assets/iPhone");
    files().addSearchPath("assets/common/");
    EXPECT_EQ(files().getStringFromFile("a.png"), "phone");
    EXPECT_EQ(files().getStringFromFile("b.png"), "b");
    EXPECT_EQ(files().getStringFromFile("top.txt"), "top");
    EXPECT_EQ(files().fullPathForFilename("b.png"), root.str() + "assets/common/b.png");
    // The path is already listed; the flag puts it in front, so a.png now comes from common.
    files().addSearchPath("assets/common", true);
    EXPECT_EQ(files().getStringFromFile("a.png"), "common");
    // Absolute names are used as they are.
    EXPECT_EQ(files().getStringFromFile(root.file("top.txt")), "top");
}

TEST_F(FileUtilsTest, MissingFilesAreEmptyAndLoggedAndFoundOnceTheyAppear) {
    engine::LogCapture logs;
    EXPECT_FALSE(files().isFileExist("later.json"));
    EXPECT_TRUE(files().getDataFromFile("later.json").empty());
    EXPECT_TRUE(logs.contains("file not found: later.json"));
    EXPECT_EQ(files().fullPathForFilename(""), "");
    writeFile(root.file("later.json"), "{}");
    // The earlier miss must not be remembered, or the new file would stay invisible.
    EXPECT_TRUE(files().isFileExist("later.json"));
    EXPECT_FALSE(files().isFileExist(""));
}

TEST_F(FileUtilsTest, BinaryDataIsReadWhole) {
    // The length is explicit because the constructor would otherwise stop at the first zero byte.
    std::string bytes("\x00\x01\xff\x00z", 5);
    writeFile(root.file("blob.bin"), bytes);
    auto data = files().getDataFromFile("blob.bin");
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(data[2], 0xff);
    EXPECT_EQ(data[4], 'z');
}

TEST_F(FileUtilsTest, WritableDirectoryAndNamesInsideIt) {
    TempDir data;
    files().setWritablePath(data.str() + "nested/dir");
    EXPECT_EQ(files().getWritablePath(), data.str() + "nested/dir/");
    EXPECT_TRUE(std::filesystem::is_directory(data.str() + "nested/dir"));
    EXPECT_EQ(files().writablePathFor("screenshot.jpg"), data.str() + "nested/dir/screenshot.jpg");
    engine::LogCapture logs;
    // Only a plain file name is accepted: parent steps, subdirectories, absolute paths and an
    // empty name give an empty result.
    for (const char* bad : {"../evil.png", "a/b.png", "/etc/passwd", "..", ""}) {
        EXPECT_EQ(files().writablePathFor(bad), "") << bad;
    }
    EXPECT_TRUE(logs.contains("outside the writable directory"));
}

TEST_F(FileUtilsTest, DefaultWritableDirectoryFollowsXdgDataHome) {
    TempDir data;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set.
    std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    FileUtils fresh;
    // EXPECT rather than ASSERT, so a failure still reaches the code that restores the variable.
    EXPECT_EQ(fresh.getWritablePath(), data.str() + "safari-road-trip/");
    if (old != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    TempDir data;
    std::string path = data.file("out.txt");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "one", 3));
    ASSERT_TRUE(files().writeStringToFile("two!", path));
    EXPECT_EQ(files().getStringFromFile(path), "two!");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    engine::LogCapture logs;
    // The writer does not create missing parent directories, unlike setWritablePath.
    EXPECT_FALSE(FileUtils::writeFileAtomically(data.file("no/such/dir/x"), "x", 1));
    EXPECT_TRUE(logs.contains("cannot write"));
}
