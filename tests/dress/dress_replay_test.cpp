// Headless replays of the built player: the journey's two dress-up stations and the show,
// played from a stored journey, checked by what the player prints and leaves on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/image_io.h"
#include "support/player_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class DressReplayTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = test_support::uniqueTempDir("safari-dress");
        fs::create_directories(dir / "writable");
    }
    void TearDown() override { fs::remove_all(dir); }

    void storeJourney(int stepIndex, int car) {
        std::ofstream(dir / "writable" / "keyvalues.json")
            << nlohmann::json{{"STEP_INDEX", stepIndex}, {"CAR_POSTITION", car}}.dump();
    }

    // Plays a script of tests/dress/data in `dir`, where its screenshots and dumps land.
    int play(const std::string& script) {
        const test_support::PlayerRun run =
            test_support::runPlayer(std::string("--headless --resources '") + SAFARI_RESOURCE_ROOT +
                                        "' --writable '" + (dir / "writable").string() +
                                        "' --script '" + SAFARI_TEST_DATA + "/" + script + "'",
                                    dir);
        output.append(run.output);
        return run.status;
    }

    bool printed(const std::string& line) const { return output.find(line) != std::string::npos; }
    // Whether `first` is printed, and `second` after it.
    bool printedInOrder(const std::string& first, const std::string& second) const {
        const auto at = output.find(first);
        return at != std::string::npos && output.find(second, at) != std::string::npos;
    }

    std::string read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    nlohmann::json storeOnDisk() const {
        return nlohmann::json::parse(read(dir / "writable" / "keyvalues.json"), nullptr, false);
    }
    bool isPng(const fs::path& path) const { return read(path).substr(1, 3) == "PNG"; }

    fs::path dir;
    std::string output;
};

TEST_F(DressReplayTest, StationTenDressesTheBrotherAndEndsInTheShow) {
    storeJourney(9, 9);
    ASSERT_EQ(play("station10.replay"), 0) << output;

    EXPECT_TRUE(printed("round from : 9 -> 10")) << output;
    EXPECT_TRUE(printed("dress bench: 6 categories, next leads on")) << output;
    // Entering the level stored 10 before anything was dressed.
    EXPECT_TRUE(printedInOrder("replay: 24.000 store", "store: STEP_INDEX = 10")) << output;
    EXPECT_TRUE(
        printedInOrder("replay: 33.517 up", "--------------save model-level10.png Succeed!"))
        << output;
    EXPECT_TRUE(printed("show: 1 looks on the stage")) << output;
    EXPECT_TRUE(printed("dialog: \"Photo Saved!\"")) << output;

    // The look stands at its place on the stage, and where it was dropped after the drag.
    EXPECT_NE(
        read(dir / "st10-show.txt").find("rect=(80.0,-60.0 320.0x480.0) name=model-level10.png"),
        std::string::npos);
    EXPECT_NE(read(dir / "st10-dragged.txt")
                  .find("rect=(252.0,275.0 320.0x480.0) name=model-level10.png"),
              std::string::npos)
        << read(dir / "st10-dragged.txt");

    // The saved look: the canvas in points, transparent around the brother.
    const std::string lookBytes = read(dir / "writable" / "model-level10.png");
    const auto look = engine::decodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(lookBytes.data()), lookBytes.size()),
        "model-level10.png");
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->width, 640);
    EXPECT_EQ(look->height, 960);
    EXPECT_EQ(look->pixel(5, 5)[3], 0);
    EXPECT_EQ(look->pixel(295, 480)[3], 255) << "the brother's shirt";

    EXPECT_TRUE(fs::is_regular_file(dir / "writable" / "screenshot.jpg"));
    EXPECT_TRUE(fs::is_regular_file(dir / "writable" / "album" / "screenshot-1.jpg"));
    for (const char* shot :
         {"st10-bare.png", "st10-dressed.png", "st10-show.png", "st10-photo.png"}) {
        EXPECT_TRUE(isPng(dir / shot)) << shot;
    }
    const nlohmann::json store = storeOnDisk();
    EXPECT_EQ(store.value("STEP_INDEX", -1), 10) << store.dump();
    EXPECT_EQ(store.value("CAR_POSTITION", -1), 10) << store.dump();
}

TEST_F(DressReplayTest, StationFiveDressesTheSisterAndGoesBackToTheMap) {
    storeJourney(4, 4);
    ASSERT_EQ(play("station5.replay"), 0) << output;

    EXPECT_TRUE(printed("dress bench: 6 categories, next goes to the map")) << output;
    EXPECT_TRUE(printedInOrder("replay: 18.000 store", "store: STEP_INDEX = 5")) << output;
    EXPECT_TRUE(printed("--------------save model-level5.png Succeed!-----------")) << output;
    // Back on a new map, which drives the car on to station 6.
    EXPECT_TRUE(printedInOrder("--------------save model-level5.png", "round from : 5 -> 6"))
        << output;
    EXPECT_NE(read(dir / "st5-map.txt").find("JourneyMap"), std::string::npos);
    EXPECT_TRUE(isPng(dir / "writable" / "model-level5.png"));
    EXPECT_TRUE(isPng(dir / "st5-dressed.png"));
    const nlohmann::json store = storeOnDisk();
    EXPECT_EQ(store.value("STEP_INDEX", -1), 5) << store.dump();
    EXPECT_EQ(store.value("CAR_POSTITION", -1), 6) << store.dump();
}

}  // namespace
