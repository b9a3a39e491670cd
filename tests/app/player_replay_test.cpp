// Runs the built player headless on small scripts and checks what it prints and writes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/player_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::PlayerRun;

// Each test gets a temporary folder with a writable directory in it, made in SetUp and removed in
// TearDown. play hands that directory to the player, so what one test stores does not reach
// another. Runs within one test share it unless the test empties it.
class PlayerReplayTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = test_support::uniqueTempDir("safari-replay");
        fs::create_directories(dir / "writable");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call overwrites the same script.txt, so a test must play one script before it writes
    // the next. The temporary stream closes at the end of its statement, so the text is in the
    // file before the path is returned.
    fs::path writeScript(const std::string& text) {
        fs::path path = dir / "script.txt";
        std::ofstream(path) << text;
        return path;
    }

    // The arguments travel as one string, so callers put single quotes around paths and addresses
    // themselves.
    PlayerRun play(const std::string& args) {
        return test_support::runPlayer("--writable '" + (dir / "writable").string() + "' " + args);
    }

    fs::path dir;
};

// A file that cannot be opened reads as an empty string, so a missing output shows up in the
// caller's checks and not here. Binary mode keeps the bytes of a picture unchanged.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PlayerReplayTest, PlaysAScriptAndReportsWhatItDid) {
    // Written before the player starts, so that the script's store action has a known value to
    // print.
    std::ofstream(dir / "writable" / "keyvalues.json") << R"({"STEP_INDEX": 3})";
    const fs::path shot = dir / "shot.png";
    const fs::path tree = dir / "tree.txt";
    const fs::path script = writeScript(
        "# a short session\n"
        "0.5 tap 320 480\n"
        "1 screenshot " +
        shot.string() +
        "\n"
        "1 dump " +
        tree.string() +
        "  # the tree\n"
        "1.5 store\n"
        "2 quit\n"
        "3 back\n");
    const PlayerRun run = play("--headless --script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    // Start-up went through the display set-up of the default device.
    EXPECT_NE(run.output.find("iOS device: iphone4"), std::string::npos) << run.output;
    // One tap line becomes a press and a release one frame apart: 0.5 plus 1/60 of a second is
    // 0.517.
    EXPECT_NE(run.output.find("replay: 0.500 down 320.0 480.0"), std::string::npos);
    EXPECT_NE(run.output.find("replay: 0.517 up 320.0 480.0"), std::string::npos);
    EXPECT_NE(run.output.find("store: STEP_INDEX = 3"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("replay: 2.000 quit"), std::string::npos);
    // quit ends the run at 2 seconds, so the action planned for 3 must leave no trace.
    EXPECT_EQ(run.output.find("3.000 back"), std::string::npos);

    const std::string png = readFile(shot);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell the name.
    // The assert also keeps substr from throwing on an empty string.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const std::string dump = readFile(tree);
    EXPECT_NE(dump.find("engine::Scene tag="), std::string::npos) << dump;
    // The scene fills the design size and holds the first scene's root layer.
    EXPECT_LT(dump.find("Scene tag=-1 z=0 visible rect=(0.0,0.0 640.0x960.0)"), dump.find('\n'))
        << dump;
    EXPECT_NE(dump.find("\n  "), std::string::npos) << dump;
}

TEST_F(PlayerReplayTest, FpsAndUntilSetTheClock) {
    const fs::path script = writeScript("0.25 store\n5 store\n");
    const PlayerRun run = play("--headless --fps 10 --until 1 --script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    // At 10 frames a second the clock moves in steps of 0.1, so an action due at 0.25 plays at the
    // first frame not before it, 0.3. The one due at 5 lies beyond --until 1 and is dropped.
    EXPECT_NE(run.output.find("replay: 0.300 store"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("replay: 5.000 store"), std::string::npos);
    EXPECT_NE(run.output.find("finished at 1.000 seconds after 10 frames"), std::string::npos)
        << run.output;

    // Without a script, --until alone bounds the run: 0.5 seconds at 20 frames a second make 10
    // frames.
    const PlayerRun idle = play("--headless --fps 20 --until 0.5");
    ASSERT_EQ(idle.status, 0) << idle.output;
    EXPECT_NE(idle.output.find("finished at 0.500 seconds after 10 frames"), std::string::npos)
        << idle.output;
}

TEST_F(PlayerReplayTest, AnsweringTheQuitQuestionEndsTheRun) {
    // On Android the back key asks whether to quit; the first button says yes.
    const fs::path script = writeScript(
        "3 ad newsblastDidClickOK\n"
        "4 back\n"
        "5 answer 1\n"
        "10 store\n");
    const PlayerRun run = play("--headless --platform android --script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Android device, using"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game ended itself"), std::string::npos) << run.output;
    // The answer at 5 seconds ends the game, so the store action at 10 must not be reached.
    EXPECT_EQ(run.output.find("10.000 store"), std::string::npos) << run.output;
}

TEST_F(PlayerReplayTest, MalformedLineStopsWithItsNumber) {
    const fs::path script = writeScript("0 store\n\n1 tap 10\n2 quit\n");
    const PlayerRun run = play("--headless --script '" + script.string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(script.string() + ":3: too few arguments"), std::string::npos)
        << run.output;
    // The first line is valid and due at 0, yet it must print nothing: a script file is checked as
    // a whole before any of it plays.
    EXPECT_EQ(run.output.find("store:"), std::string::npos);
}

TEST_F(PlayerReplayTest, FailedActionsGiveExitStatusOne) {
    // The folder no/such does not exist, and no box is open at the start. Both messages must
    // appear, so a failed action does not stop the script; it only turns the exit status into 1,
    // where a malformed script gives 2.
    const fs::path script =
        writeScript("0 screenshot " + (dir / "no" / "such" / "x.png").string() + "\n0 answer 1\n");
    const PlayerRun run = play("--headless --script '" + script.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("could not write the screenshot"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no open alert or message box"), std::string::npos) << run.output;
}

// The grown-ups' gate over the rate-us page (iPhone-4 class: play, the map menu, rate-us, rate),
// answered by the replay's "answer" verb: its six numbers in reading order, then its close button.
TEST_F(PlayerReplayTest, AnswerPressesTheButtonsOfTheGrownUpsGate) {
    // Four timed taps lead to the gate, the last at 17 seconds. The answers therefore come at 18
    // or later, and before the quit at 20.
    const std::string toTheGate =
        "4 tap 320 140\n14 tap 590 903\n15.5 tap 590 600\n17 tap 320 270\n";
    // Empties the writable folder before each run, so nothing stored by one can change the next.
    // The button worked out from the first run's log is valid in the second only because both
    // reach the gate in the same state.
    const auto playWith = [&](const std::string& answers) {
        fs::remove_all(dir / "writable");
        fs::create_directories(dir / "writable");
        const fs::path script = writeScript(toTheGate + answers + "20 quit\n");
        return play("--headless --script '" + script.string() + "'");
    };

    // Closed: nothing opened. The question and its numbers are in the log.
    const PlayerRun closed = playWith("18 answer 7\n");
    ASSERT_EQ(closed.status, 0) << closed.output;
    EXPECT_NE(closed.output.find("grown-ups gate: closed"), std::string::npos) << closed.output;
    EXPECT_EQ(closed.output.find("openURL:"), std::string::npos) << closed.output;
    const std::string marker = "grown-ups gate: Tap the answer: ";
    const auto at = closed.output.find(marker);
    ASSERT_NE(at, std::string::npos) << closed.output;
    // The rest of the log line holds two factors as words with a word between them, then an
    // opening bracket and the six numbers as digits. The product has to be worked out here to find
    // the right button.
    std::istringstream line(closed.output.substr(at + marker.size()));
    std::string left;
    std::string times;
    std::string right;
    line >> left >> times >> right;
    const std::map<std::string, int> numbers{{"two", 2}, {"three", 3}, {"four", 4},  {"five", 5},
                                             {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    // at throws on a missing key, so both words are checked first.
    ASSERT_TRUE(numbers.count(left) && numbers.count(right)) << left << " " << right;
    const int answer = numbers.at(left) * numbers.at(right);
    line.ignore(2);  // " ("
    int button = 0;
    // Buttons count from 1, so 0 means that no number matched. For "three times four" with 12 in
    // third place, button becomes 3, which is what the answer verb takes.
    for (int n = 1, shown = 0; n <= 6 && line >> shown; ++n) {
        if (shown == answer) {
            button = n;
        }
    }
    ASSERT_GT(button, 0) << closed.output;

    // The same run (the same seed asks the same question), answered: the store link opens.
    const PlayerRun passed = playWith("18 answer " + std::to_string(button) + "\n");
    ASSERT_EQ(passed.status, 0) << passed.output;
    EXPECT_NE(passed.output.find("openURL: itms-apps://"), std::string::npos) << passed.output;

    // A wrong number opens nothing; the gate has no eighth button.
    const int wrong = button == 1 ? 2 : 1;
    const PlayerRun failed = playWith("18 answer " + std::to_string(wrong) + "\n19 answer 8\n");
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("is not the answer"), std::string::npos) << failed.output;
    EXPECT_EQ(failed.output.find("openURL:"), std::string::npos) << failed.output;
}

TEST_F(PlayerReplayTest, TheFeedAddressGetsTheJsonFormatInItsQuery) {
    // The three addresses have no query, a query with a value, and a bare question mark, so the
    // format must be joined on with "?", with "&" and with nothing. The log line about sending is
    // enough; no reply is needed.
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:9/apps", "http://127.0.0.1:9/apps?format=json"},
        {"http://127.0.0.1:9/apps?id=7", "http://127.0.0.1:9/apps?id=7&format=json"},
        {"http://127.0.0.1:9/apps?", "http://127.0.0.1:9/apps?format=json"},
    };
    for (const auto& [given, asked] : cases) {
        const PlayerRun run = play("--headless --until 0.1 --more-games-url '" + given + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("HTTP request to " + asked + " sent"), std::string::npos)
            << run.output;
    }
}

TEST_F(PlayerReplayTest, HeadlessRunsAreReproducibleUnlessTheSeedDiffers) {
    // On the map for 20 s: the clouds have drifted to targets of their own.
    auto mapAfterDrift = [this](const std::string& options) {
        // Every run starts from an emptied folder, which leaves the options as the only difference
        // between the dumps.
        fs::remove_all(dir / "writable");
        fs::create_directories(dir / "writable");
        const fs::path tree = dir / "map.txt";
        const fs::path script = writeScript("4 tap 320 140\n30 dump " + tree.string() + "\n");
        const PlayerRun run = play("--headless " + options + " --script '" + script.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string dump = readFile(tree);
        EXPECT_NE(dump.find("JourneyMap"), std::string::npos) << dump;
        return dump;
    };
    const std::string first = mapAfterDrift("");
    EXPECT_EQ(mapAfterDrift(""), first);
    EXPECT_EQ(mapAfterDrift("--seed 1"), first) << "the default seed";
    // Equal dumps could also mean that chance plays no part in the scene; a different result for
    // another seed rules that out.
    EXPECT_NE(mapAfterDrift("--seed 2"), first);
}

TEST_F(PlayerReplayTest, RealtimeAndSeedOptions) {
    const PlayerRun windowed = play("--realtime");
    EXPECT_EQ(windowed.status, 2);
    EXPECT_NE(windowed.output.find("add --headless"), std::string::npos) << windowed.output;
    const PlayerRun badSeed = play("--headless --until 1 --seed -3");
    EXPECT_EQ(badSeed.status, 2);
    EXPECT_NE(badSeed.output.find("--seed wants a whole number"), std::string::npos)
        << badSeed.output;
    const PlayerRun seeded = play("--headless --until 0.1 --seed 77");
    EXPECT_EQ(seeded.status, 0) << seeded.output;
    EXPECT_NE(seeded.output.find("safari: random seed 77"), std::string::npos) << seeded.output;

    // 1.5 s of game time take at least as long on the wall clock.
    const auto start = std::chrono::steady_clock::now();
    const PlayerRun paced = play("--headless --realtime --until 1.5");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(paced.status, 0) << paced.output;
    // Only a lower bound can be tested, since start-up and a busy machine add time of their own.
    // The steady clock keeps a change of the system time out of the measurement.
    EXPECT_GE(took.count(), 1.5);
}

TEST_F(PlayerReplayTest, HelpAndBadOptions) {
    const PlayerRun help = play("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const PlayerRun bad = play("--device nexus");
    // Status 2 stands for a refused command line, as it does for a malformed script, while help
    // counts as a success with 0.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("unknown device"), std::string::npos) << bad.output;
}

}  // namespace

// A first run: from the title screen through the loading scene to the journey map, where the
// car stands at station 1 and nothing is stored before the first drive.
TEST_F(PlayerReplayTest, FreshRunTapsPlayAndReachesTheMapAtStationOne) {
    // The tap at 4 seconds starts play, and the dump waits until 14 so that the loading scene has
    // given way to the map. quit comes a little after the store action, so both outputs are there
    // when the run ends.
    const fs::path tree = dir / "map.txt";
    const fs::path script = writeScript(
        "4 tap 320 140\n"
        "14 dump " +
        tree.string() +
        "\n"
        "14 store\n"
        "14.1 quit\n");
    const PlayerRun run = play("--headless --script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string dump = readFile(tree);
    EXPECT_NE(dump.find("JourneyMap"), std::string::npos) << dump;
    EXPECT_NE(run.output.find("run position : 1 -> 1"), std::string::npos) << run.output;
    // A stored STEP_INDEX does get a line of its own, as the first test of the fixture shows, so a
    // missing line means that the key is not stored.
    EXPECT_EQ(run.output.find("store: STEP_INDEX"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("store: CAR_POSTITION"), std::string::npos) << run.output;
}
