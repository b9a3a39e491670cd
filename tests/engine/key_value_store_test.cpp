/*
 * Tests KeyValueStore, which loads integers from a JSON file when constructed, changes them in
 * memory and writes them back on flush. Most tests put some text at a path, open a store on it,
 * and check three things: the values, the log, and what lies on disk at the path and at its
 * ".unreadable" neighbours. A second store on the same path shows what was really saved, since the
 * first one answers from memory. Failed writes are forced with a directory at the temporary name,
 * and interrupted ones by killing a child process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "temp_dir.h"

using engine::KeyValueStore;

namespace {
// The result of the read is not looked at: a file that cannot be read comes back as an empty
// string.
std::string readAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    engine::FileUtils::readWholeFile(path, bytes);
    return {bytes.begin(), bytes.end()};
}
}  // namespace

TEST(KeyValueStore, UnwrittenKeysAreZeroAndValuesSurviveAFlush) {
    TempDir dir;
    std::string path = dir.file("store.json");
    {
        // The inner scope destroys this store before the next one opens the file. Its destructor
        // does not flush, which is why 3 is read back below and not 4.
        KeyValueStore store(path);
        EXPECT_EQ(store.getIntegerForKey("STEP_INDEX"), 0);
        EXPECT_EQ(store.getIntegerForKey("STEP_INDEX", 7), 7);
        store.setIntegerForKey("STEP_INDEX", 3);
        store.setIntegerForKey("CAR_POSTITION", -2);
        store.setIntegerForKey("big", 2147483647);
        EXPECT_EQ(store.getIntegerForKey("STEP_INDEX"), 3);
        EXPECT_FALSE(std::filesystem::exists(path));  // nothing written before flush
        ASSERT_TRUE(store.flush());
        store.setIntegerForKey("STEP_INDEX", 4);  // not flushed: lost
    }
    KeyValueStore again(path);
    EXPECT_EQ(again.getIntegerForKey("STEP_INDEX"), 3);
    EXPECT_EQ(again.getIntegerForKey("CAR_POSTITION"), -2);
    EXPECT_EQ(again.getIntegerForKey("big"), 2147483647);
    EXPECT_TRUE(again.hasKey("big"));
    again.deleteKey("big");
    EXPECT_FALSE(again.hasKey("big"));
}

TEST(KeyValueStore, UnreadableFilesAreSetAsideAndTheStoreStartsEmpty) {
    // An object cut short, valid JSON that is not an object, bytes that are no JSON, and an empty
    // file.
    const char* contents[] = {"{\"STEP_INDEX\": 3", "[1, 2]", "\x01\x02garbage", ""};
    for (const char* text : contents) {
        TempDir dir;
        std::string path = dir.file("store.json");
        std::ofstream(path) << text;
        engine::LogCapture logs;
        KeyValueStore store(path);
        EXPECT_EQ(store.getIntegerForKey("STEP_INDEX"), 0) << text;
        EXPECT_TRUE(logs.contains("unreadable")) << text;
        EXPECT_EQ(readAll(path + ".unreadable"), text);
        // The bad file was moved, not copied, so the path is free and the flush below starts a new
        // file there.
        EXPECT_FALSE(std::filesystem::exists(path));
        store.setIntegerForKey("STEP_INDEX", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(path).getIntegerForKey("STEP_INDEX"), 1);
    }
}

TEST(KeyValueStore, AValueOfTheWrongTypeCostsOnlyItsOwnKey) {
    // A string, three integers outside the 32-bit range, a fraction, and the other JSON types.
    // -2147483649 is one below the smallest int, while CAR_POSTITION holds exactly the smallest
    // and must be kept.
    const char* strays[] = {"\"3\"",       "99999999999", "18446744073709551615",
                            "-2147483649", "1.5",         "true",
                            "null",        "[1]",         "{\"a\": 1}"};
    for (const char* stray : strays) {
        TempDir dir;
        std::string path = dir.file("store.json");
        std::ofstream(path) << "{\"STEP_INDEX\": 7, \"bad\": " << stray
                            << ", \"CAR_POSTITION\": -2147483648}";
        engine::LogCapture logs;
        KeyValueStore store(path);
        EXPECT_EQ(store.getIntegerForKey("STEP_INDEX"), 7) << stray;
        EXPECT_EQ(store.getIntegerForKey("CAR_POSTITION"), -2147483648) << stray;
        EXPECT_FALSE(store.hasKey("bad")) << stray;
        EXPECT_TRUE(logs.contains("\"bad\" holds")) << stray;
        // The file as a whole parsed, so it is not reported as unreadable; only the one key is
        // dropped.
        EXPECT_FALSE(logs.contains("unreadable")) << stray;
    }
}

TEST(KeyValueStore, EachUnreadableFileIsKeptUnderItsOwnName) {
    TempDir dir;
    std::string path = dir.file("store.json");
    // Each store moves the file away as it opens, so the next pass writes a new one. The first
    // copy has no number and later ones count from 2, so no earlier copy is overwritten.
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(path) << text;
        KeyValueStore store(path);
    }
    EXPECT_EQ(readAll(path + ".unreadable"), "first");
    EXPECT_EQ(readAll(path + ".unreadable.2"), "second");
    EXPECT_EQ(readAll(path + ".unreadable.3"), "third");
}

TEST(KeyValueStore, AFailedFlushKeepsTheOldFileAndSaysSo) {
    TempDir dir;
    std::string path = dir.file("store.json");
    KeyValueStore store(path);
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
    // A directory in the way of the temporary file makes the write fail.
    std::filesystem::create_directory(path + ".tmp");
    store.setIntegerForKey("a", 2);
    engine::LogCapture logs;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logs.contains("flush"));
    // The first store still holds 2 in memory; a new one reads the 1 that the failed flush left on
    // disk.
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("a"), 1);
}

// The listener hears of flushes that wrote the file, from any instance, and of no others.
TEST(KeyValueStore, TheFlushListenerHearsOnlyWrittenFlushes) {
    TempDir dir;
    std::string path = dir.file("store.json");
    int heard = 0;
    KeyValueStore::setFlushListener([&heard] { ++heard; });
    {
        KeyValueStore store(path);
        store.setIntegerForKey("a", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(heard, 1);
        // Blocks the temporary file, so the next flush fails and the count has to stay at 1.
        std::filesystem::create_directory(path + ".tmp");
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(heard, 1);
        std::filesystem::remove(path + ".tmp");
    }
    // A flush counts as written even when no value was changed, and this one comes from another
    // instance.
    EXPECT_TRUE(KeyValueStore(path).flush());
    EXPECT_EQ(heard, 2);
    // The listener belongs to the class and refers to the local variable heard, so it is removed
    // before that variable goes away.
    KeyValueStore::setFlushListener({});
    EXPECT_TRUE(KeyValueStore(path).flush());
    EXPECT_EQ(heard, 2);
}

// A child process flushes ever new generations of values in a loop and is killed at random
// moments: every time, the file reads back complete, with all values of one generation.
TEST(KeyValueStore, KillDuringFlushLoopLeavesOldOrNewValues) {
    TempDir dir;
    std::string path = dir.file("store.json");
    {
        // Gives the first child a complete file to start from, with all keys at generation 0,
        // which matches lastGeneration.
        KeyValueStore seed(path);
        for (int k = 0; k < 20; ++k) {
            seed.setIntegerForKey("key" + std::to_string(k), 0);
        }
        ASSERT_TRUE(seed.flush());
    }
    std::mt19937 rng(12345);
    int lastGeneration = 0;
    // `make kill-test` asks for many more rounds.
    const char* wanted = std::getenv("SAFARI_KILL_ROUNDS");
    // atoi gives 0 for text that is not a number, so an unset, invalid or non-positive setting
    // means 12 rounds.
    const int rounds = wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 12;
    for (int round = 0; round < rounds; ++round) {
        // A new pipe each round lets the child report its first finished flush. Without it the
        // kill could come before anything was written, and the generation would not be sure to
        // grow.
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipefd[0]);
            KeyValueStore store(path);
            int generation = store.getIntegerForKey("key0");
            bool told = false;
            // The child never leaves this loop, so it cannot return into the test runner; only the
            // kill ends it.
            for (;;) {
                ++generation;
                // All 20 keys get the same number, so a file mixing two flushes would show up as
                // keys that differ.
                for (int k = 0; k < 20; ++k) {
                    store.setIntegerForKey("key" + std::to_string(k), generation);
                }
                store.flush();
                if (!told) {
                    // Tell the parent the loop runs; from now on it may kill at any moment.
                    char c = 1;
                    (void)!::write(pipefd[1], &c, 1);
                    told = true;
                }
            }
        }
        ::close(pipefd[1]);
        char c = 0;
        // The parent has closed its own writing end, so if the child dies early this read returns
        // 0 and the test fails instead of waiting forever.
        ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
        ::close(pipefd[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child has been waited for by now, so nothing else writes to the file while the store
        // below opens it.
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture logs;
        KeyValueStore store(path);
        EXPECT_FALSE(logs.contains("unreadable")) << "round " << round;
        int generation = store.getIntegerForKey("key0");
        // The child told of one full flush before the kill, so each round gains at least one. If
        // the last round ended at 5, this child starts at 6 and the file must hold 6 or more.
        EXPECT_GE(generation, lastGeneration + 1) << "round " << round;
        for (int k = 1; k < 20; ++k) {
            ASSERT_EQ(store.getIntegerForKey("key" + std::to_string(k)), generation)
                << "round " << round << " key " << k;
        }
        lastGeneration = generation;
    }
}

// Damage the parser cannot read past costs only the damaged entry; the rest of the journey is
// kept, and so is the damaged original, beside the file.
TEST(KeyValueStore, AnEntryThatCannotBeReadCostsOnlyItsOwnKey) {
    const std::string damaged[] = {
        "\"caf\xe9\": 1",        // a key in Latin-1
        "\"bad\": \"caf\xe9\"",  // a value in Latin-1
        "\"\\ud800x\": 1",       // a lone surrogate escape
        "\"bad\": \"\\udc00\"",  // a lone low surrogate
        "\"bad\": 1e400",        // beyond a double
        "\"bad\": -1e400",       //
        "\"bad\": [1, 2e999]",   // inside an array
        "\"bad\" 3",             // no colon
    };
    for (const std::string& entry : damaged) {
        TempDir dir;
        const std::string path = dir.file("store.json");
        // The damaged entry stands between two good ones, so the reader has to find its way back
        // to CAR_POSTITION after it. The last entry is well formed but not an integer, so it is
        // dropped as well, which leaves the two values counted below.
        const std::string text =
            "{\"STEP_INDEX\": 7, " + entry + ", \"CAR_POSTITION\": 6, \"other\": {\"a\": [1]}}";
        std::ofstream(path) << text;
        engine::LogCapture logs;
        KeyValueStore store(path);
        EXPECT_EQ(store.getIntegerForKey("STEP_INDEX"), 7) << entry;
        EXPECT_EQ(store.getIntegerForKey("CAR_POSTITION"), 6) << entry;
        EXPECT_EQ(store.getAllValues().size(), 2u) << entry;
        EXPECT_TRUE(logs.contains("cannot be read; dropped")) << entry;
        // Here the original is copied, not moved as with a file that is unreadable as a whole: the
        // same text is at both paths until the flush.
        EXPECT_EQ(readAll(path + ".unreadable"), text) << entry;
        EXPECT_EQ(readAll(path), text) << "the file itself waits for the next flush";
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(path).getAllValues(), store.getAllValues()) << entry;
    }
}

TEST(KeyValueStore, AWholeNumberWrittenWithAFractionIsThatInteger) {
    TempDir dir;
    const std::string path = dir.file("store.json");
    std::ofstream(path) << R"({"STEP_INDEX": 5.0, "CAR_POSTITION": 6e0, "a": -2.0, "b": 2.5,
                              "c": 3e10, "d": 1e-5})";
    KeyValueStore store(path);
    // 5.0 and 6e0 are whole and fit an int, so they are kept. 2.5 and 1e-5 are not whole, and 3e10
    // is whole but too large, so those keys are absent.
    EXPECT_EQ(store.getIntegerForKey("STEP_INDEX"), 5);
    EXPECT_EQ(store.getIntegerForKey("CAR_POSTITION"), 6);
    EXPECT_EQ(store.getIntegerForKey("a"), -2);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_FALSE(store.hasKey("d"));
}

// A named pipe (which would block start-up in open()), a directory and a file past the bound
// are set aside unread; the game starts empty and the next flush writes a proper store.
TEST(KeyValueStore, ASpecialOrHugeFileIsSetAsideUnread) {
    ::alarm(20);  // a store that blocks on the pipe ends the test instead of hanging it
    for (const char* kind : {"fifo", "directory", "huge"}) {
        TempDir dir;
        const std::string path = dir.file("keyvalues.json");
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else if (std::string(kind) == "directory") {
            std::filesystem::create_directory(path);
        } else {
            std::ofstream(path) << "{\"STEP_INDEX\": 3}";
            // The file starts with a valid object, so a store that read it in spite of its size
            // could come up with STEP_INDEX 3 instead of empty.
            std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse
        }
        engine::LogCapture logs;
        KeyValueStore store(path);
        EXPECT_TRUE(store.getAllValues().empty()) << kind;
        EXPECT_TRUE(logs.contains("unreadable; kept as " + path + ".unreadable")) << kind;
        EXPECT_TRUE(std::filesystem::exists(path + ".unreadable")) << kind;
        store.setIntegerForKey("STEP_INDEX", 2);
        // This works only because the pipe, directory or huge file was moved off the path; a
        // directory left there could not be replaced by a file.
        ASSERT_TRUE(store.flush()) << kind;
        EXPECT_EQ(KeyValueStore(path).getIntegerForKey("STEP_INDEX"), 2) << kind;
    }
    ::alarm(0);
}
