// The live script ("--script -"): the feed read line by line, the driver reading it no further
// than a mark until the mark has played, and the built player answering a program that waits
// for each mark before it writes on.

#include "app/replay_feed.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>

#include "app/replay_driver.h"
#include "recording_target.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(StreamReplayFeed, GivesTheEventsInOrderAndStopsAtAMalformedLineWithItsNumber) {
    std::istringstream in(
        "# a comment\n"
        "\n"
        "0.5 mark first\n"
        "1 tap 10 20\n"
        "2 fly 1 2\n"
        "3 store\n");
    StreamReplayFeed feed(in);
    auto mark = feed.next();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->verb, ReplayVerb::Mark);
    EXPECT_EQ(mark->text, "first");
    EXPECT_EQ(mark->line, 3);
    auto tap = feed.next();
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->verb, ReplayVerb::Tap);
    EXPECT_EQ(tap->line, 4);
    EXPECT_FALSE(feed.error());
    EXPECT_FALSE(feed.next());
    ASSERT_TRUE(feed.error());
    EXPECT_EQ(feed.error()->line, 5);
    EXPECT_FALSE(feed.next()) << "nothing is read after the malformed line";
}

// A feed that notes the frame of the target at each line it hands out.
class WatchedFeed : public ReplayFeed {
  public:
    WatchedFeed(const std::string& text, const RecordingTarget& target)
        : in_(text), feed_(in_), target_(target) {}
    std::optional<ReplayEvent> next() override {
        auto event = feed_.next();
        if (event) {
            readAt.push_back(std::to_string(target_.frame) + " " + std::to_string(event->line));
        }
        return event;
    }
    const std::optional<ReplayParseError>& error() const override { return feed_.error(); }

    std::vector<std::string> readAt;  // "FRAME LINE" for every line handed out

  private:
    std::istringstream in_;
    StreamReplayFeed feed_;
    const RecordingTarget& target_;
};

TEST(ReplayDriverFeed, ReadsNoFurtherThanAMarkUntilItHasPlayedAndLateLinesPlayAtOnce) {
    RecordingTarget target;
    WatchedFeed feed(
        "0 store\n"
        "0.5 mark a\n"
        "0.2 tap 1 2\n"  // written after the mark, for an earlier time
        "1 store\n",
        target);
    ReplayDriver driver({}, 10, std::nullopt);
    driver.setFeed(&feed);
    ReplayResult result = driver.run(target);
    // Lines 1 and 2 before the first frame; line 3 only after the mark (frame 5) has played,
    // still in that frame, where the late tap plays: its down and up still a frame apart.
    EXPECT_EQ(feed.readAt, (std::vector<std::string>{"0 1", "0 2", "5 3", "5 4"}));
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"0 store", "5 began 1 2", "6 ended 1 2", "10 store"}));
    EXPECT_EQ(result.frames, 10) << "the run ends with the feed";
    EXPECT_EQ(result.failedActions, 0);
}

// A program that writes a line for the mark's own time after each mark (as the journey player
// does) drifts by no frame: every line plays at its time, however many marks come between.
TEST(ReplayDriverFeed, ALineWrittenAfterAMarkForItsTimePlaysAtThatTime) {
    RecordingTarget target;
    WatchedFeed feed(
        "0.5 mark a\n"
        "0.5 mark b\n"
        "0.5 store\n"
        "0.5 mark c\n"
        "0.5 tap 1 2\n"
        "0.7 store\n",
        target);
    ReplayDriver driver({}, 10, std::nullopt);
    driver.setFeed(&feed);
    driver.run(target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"5 store", "5 began 1 2", "6 ended 1 2", "7 store"}));
}

// The live feed has the bounds of a file: a line that never ends (a pipe that sends no newline)
// and a script planning too many actions end the run with the line's number.
TEST(StreamReplayFeed, IsHeldToTheBoundsOfAWholeScript) {
    // A stream that never ends and never sends a newline.
    struct Endless : std::streambuf {
        int_type underflow() override {
            setg(chunk, chunk, chunk + sizeof chunk);
            return 'x';
        }
        char chunk[4096] = {};
        Endless() { std::fill(std::begin(chunk), std::end(chunk), 'x'); }
    } endless;
    std::istream pipe(&endless);
    StreamReplayFeed unending(pipe);
    EXPECT_FALSE(unending.next());
    ASSERT_TRUE(unending.error());
    EXPECT_EQ(unending.error()->message, "the line is longer than 4096 characters");

    std::string drags;
    for (int i = 0; i < 60; ++i) {
        drags += "0 drag 0 0 640 960 0.01 10000\n";
    }
    std::istringstream in(drags);
    StreamReplayFeed feed(in);
    int events = 0;
    while (feed.next()) {
        ++events;
    }
    EXPECT_EQ(events, 49) << "49 drags of 10002 actions fit in 500000";
    ASSERT_TRUE(feed.error());
    EXPECT_EQ(feed.error()->line, 50);
}

// The built player on a live script: a line is written only once the previous mark is in the
// log, as tools/journey does.
class LivePlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = test_support::uniqueTempDir("safari-live-script");
        fs::create_directories(dir / "writable");
        int toPlayer[2];
        int fromPlayer[2];
        ASSERT_EQ(pipe(toPlayer), 0);
        ASSERT_EQ(pipe(fromPlayer), 0);
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(toPlayer[0], 0);
            dup2(fromPlayer[1], 1);
            dup2(fromPlayer[1], 2);
            close(toPlayer[1]);
            close(fromPlayer[0]);
            const std::string writable = (dir / "writable").string();
            execl(SAFARI_PLAYER_BINARY, SAFARI_PLAYER_BINARY, "--headless", "--writable",
                  writable.c_str(), "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toPlayer[0]);
        close(fromPlayer[1]);
        in = fdopen(toPlayer[1], "w");
        out = fdopen(fromPlayer[0], "r");
    }
    void TearDown() override {
        if (in != nullptr) {
            fclose(in);
        }
        if (out != nullptr) {
            fclose(out);
        }
        if (child > 0) {
            waitpid(child, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    void write(const std::string& lines) {
        fputs(lines.c_str(), in);
        fflush(in);
    }
    // The player's lines up to the first that contains `text` (all of them if none does).
    std::string readUntil(const std::string& text) {
        std::string got;
        char line[4096];
        while (fgets(line, sizeof line, out) != nullptr) {
            got += line;
            if (std::string(line).find(text) != std::string::npos) {
                break;
            }
        }
        return got;
    }
    // Ends the script; the player's exit status, and what it printed until it ended in `rest`.
    int finish(std::string* rest = nullptr) {
        fclose(in);
        in = nullptr;
        const std::string last = readUntil("\x01");  // to the end
        if (rest != nullptr) {
            *rest = last;
        }
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    pid_t child = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
};

TEST_F(LivePlayerTest, TheGameStandsStillAtAMarkUntilTheNextLinesComeAndPlaysThemThen) {
    write("0.5 mark one\n");
    const std::string first = readUntil("mark one");
    ASSERT_NE(first.find("replay: 0.500 mark one\n"), std::string::npos) << first;

    // Written once the mark is seen: a dump due earlier plays at the mark's time, the game
    // having stood still there; the next mark comes at its own time.
    const fs::path dump = dir / "scene.txt";
    write("0.2 dump " + dump.string() + "\n3 mark two\n");
    const std::string second = readUntil("mark two");
    EXPECT_NE(second.find("replay: 0.500 dump " + dump.string() + "\n"), std::string::npos)
        << second;
    EXPECT_NE(second.find("replay: 3.000 mark two\n"), std::string::npos) << second;
    EXPECT_TRUE(fs::exists(dump)) << "the dump was written before the mark that follows it";
    write("3.5 quit\n");
    EXPECT_EQ(finish(), 0);
}

TEST_F(LivePlayerTest, AMalformedLineEndsTheRunWithItsNumber) {
    write("0.5 mark one\n");
    readUntil("mark one");
    write("1 fly away\n");
    std::string rest;
    const int status = finish(&rest);
    EXPECT_NE(rest.find("replay: standard input:2: unknown verb \"fly\""), std::string::npos)
        << rest;
    EXPECT_GT(status, 0) << rest;
}

}  // namespace
}  // namespace app
