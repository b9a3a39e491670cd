/*
 * Tests how FileUtils finds, reads and writes files, using real files in temporary directories.
 * The fixture gives each test a new singleton whose resource root is an empty directory; tests
 * fill it with writeFile and then look names up through files(). Reading and atomic writing are
 * also called as static functions on full paths, without the search paths. Failures are checked
 * twice: by the empty or false result, and by the message that a LogCapture alive at that moment
 * has picked up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/file_size_limit.h"
#include "temp_dir.h"

using engine::FileUtils;

namespace {
// Parent directories come first because an ofstream does not create them. The temporary stream
// closes at the end of its statement, so the text is on file before the caller goes on.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
  protected:
    // The root member is constructed before SetUp runs, so its directory exists by now. The reset
    // has to come first: the root is set on the instance that the test will use.
    void SetUp() override {
        FileUtils::resetInstance();
        files().setResourceRoot(root.str());
    }
    // Runs while root still exists, and keeps this test's search paths from reaching the next one.
    void TearDown() override { FileUtils::resetInstance(); }
    static FileUtils& files() { return FileUtils::getInstance(); }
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
    // With true the path goes to the front, although it was added before with a trailing slash:
    // a.png now comes from common instead of iPhone.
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
    // The name was looked up twice before the file existed, so a remembered miss would make the
    // next check fail.
    writeFile(root.file("later.json"), "{}");
    EXPECT_TRUE(files().isFileExist("later.json"));
    EXPECT_FALSE(files().isFileExist(""));
}

TEST_F(FileUtilsTest, BinaryDataIsReadWhole) {
    // The length is given because the first byte is zero: built from the bare literal, the string
    // would be empty.
    std::string bytes("\x00\x01\xff\x00z", 5);
    writeFile(root.file("blob.bin"), bytes);
    auto data = files().getDataFromFile("blob.bin");
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(data[2], 0xff);
    EXPECT_EQ(data[4], 'z');
}

TEST_F(FileUtilsTest, WritableDirectoryAndNamesInsideIt) {
    TempDir data;
    // Neither nested nor dir exists yet, and the path has no final slash; the call creates both
    // levels and the getter returns the path with the slash added.
    files().setWritablePath(data.str() + "nested/dir");
    EXPECT_EQ(files().getWritablePath(), data.str() + "nested/dir/");
    EXPECT_TRUE(std::filesystem::is_directory(data.str() + "nested/dir"));
    EXPECT_EQ(files().writablePathFor("screenshot.jpg"), data.str() + "nested/dir/screenshot.jpg");
    engine::LogCapture logs;
    // Only a plain file name is accepted. A step up, a subdirectory, an absolute path, the parent
    // itself and an empty name all give an empty string.
    for (const char* bad : {"../evil.png", "a/b.png", "/etc/passwd", "..", ""}) {
        EXPECT_EQ(files().writablePathFor(bad), "") << bad;
    }
    EXPECT_TRUE(logs.contains("outside the writable directory"));
}

TEST_F(FileUtilsTest, DefaultWritableDirectoryFollowsXdgDataHome) {
    TempDir data;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    // No writable path was set on this instance, so it takes the default. It is created after the
    // variable changes, so it sees the new value.
    FileUtils fresh;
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
    EXPECT_FALSE(FileUtils::writeFileAtomically(data.file("no/such/dir/x"), "x", 1));
    EXPECT_TRUE(logs.contains("cannot write"));
}

// A full disk (a file size limit in a child process) and a link planted where the temporary
// file goes: the old file stays whole, nothing is written through the link, no temporary stays.
TEST_F(FileUtilsTest, AFailedOrRedirectedAtomicWriteLeavesTheOldFileAlone) {
    TempDir data;
    const std::string path = data.file("keyvalues.json");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "old", 3));
    const std::string big(64 * 1024, 'x');
    // The 65536 bytes cannot fit under the limit of 4096, so the write has to fail. The result is
    // a set of bits: 0 when the failure was both returned and logged, 3 when neither happened.
    const int status = test_support::withFileSizeLimit(4096, [&] {
        engine::LogCapture logs;
        const bool written = FileUtils::writeFileAtomically(path, big.data(), big.size());
        return (written ? 1 : 0) | (logs.contains("cannot write") ? 0 : 2);
    });
    EXPECT_EQ(status, 0) << "1: reported as written, 2: not logged";
    EXPECT_EQ(files().getStringFromFile(path), "old");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    TempDir outside;
    const std::string victim = outside.file("victim.txt");
    writeFile(victim, "keep me");
    // Opening the temporary name without care would follow this link and overwrite victim.txt.
    // Renaming the link itself into place would leave path as a link, which is checked below too.
    std::filesystem::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "new", 3));
    EXPECT_EQ(files().getStringFromFile(victim), "keep me");
    EXPECT_EQ(files().getStringFromFile(path), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Files read whole: a named pipe is not waited on, a file past the bound is not read at all.
TEST_F(FileUtilsTest, ReadsOnlyRegularFilesWithinTheirBound) {
    TempDir data;
    const std::string fifo = data.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sparse = data.file("huge.bin");
    writeFile(sparse, "");
    // That is 1073741824 bytes against a default bound of 33554432, and being sparse it takes up
    // hardly any disk space.
    std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);  // 1 GiB, sparse
    const std::string small = data.file("small.bin");
    writeFile(small, "12345");

    ::alarm(20);  // a reader that blocks on the pipe ends the test instead of hanging it
    std::vector<std::uint8_t> bytes;
    engine::LogCapture logs;
    EXPECT_FALSE(FileUtils::readWholeFile(fifo, bytes));
    EXPECT_TRUE(logs.contains("is not a regular file"));
    EXPECT_FALSE(FileUtils::readWholeFile(data.str(), bytes)) << "a directory";
    EXPECT_FALSE(FileUtils::readWholeFile(sparse, bytes));
    EXPECT_TRUE(logs.contains("more than the 33554432 read at most"));
    EXPECT_TRUE(bytes.empty());
    // The bound is inclusive: the five-byte file is refused at 4 and read at 5.
    EXPECT_FALSE(FileUtils::readWholeFile(small, bytes, 4));
    EXPECT_TRUE(FileUtils::readWholeFile(small, bytes, 5));
    EXPECT_EQ(bytes.size(), 5u);
    // The default bound also holds for reads through the instance, which report the refusal as
    // empty data.
    EXPECT_TRUE(files().getDataFromFile(sparse).empty());
    ::alarm(0);
}
