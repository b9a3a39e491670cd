#pragma once

// Runs the built player headless on a replay script in a fresh directory of its own (the
// script's screenshots land there), with a writable directory that may start from a given
// store file, and keeps what the player printed.
//
//   class Station9ReplayTest : public care_test::PlayerReplay {};
//   TEST_P(...) {
//       writeStore(R"({"CAR_POSTITION": 8, "STEP_INDEX": 8})");
//       ASSERT_EQ(play(script, "ipad"), 0) << output;
//       EXPECT_TRUE(logged("round from : 9 -> 10"));
//   }

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/player_run.h"
#include "support/temp_dir.h"

namespace care_test {

class PlayerReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test_support::uniqueTempDir("safari-care-replay");
        std::filesystem::create_directories(writable());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path writable() const { return dir / "writable"; }

    // The key-value store file the player starts from.
    void writeStore(const std::string& json) const {
        std::ofstream(writable() / "keyvalues.json") << json;
    }
    // The store file as the player left it; a null value when it is missing or malformed.
    nlohmann::json storeOnDisk() const {
        std::ifstream in(writable() / "keyvalues.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    // Plays the script on the device class; returns the player's exit status.
    int play(const std::filesystem::path& script, const std::string& device) {
        const test_support::PlayerRun run = test_support::runPlayer(
            "--headless --device " + device + " --writable '" + writable().string() +
                "' --script '" + script.string() + "'",
            dir);
        output += run.output;
        return run.status;
    }

    // The player printed this line.
    bool logged(const std::string& line) const {
        return output.find(line + "\n") != std::string::npos;
    }
    // Where the player printed this line, from `from` on; npos when it did not.
    std::size_t loggedAt(const std::string& line, std::size_t from = 0) const {
        return output.find(line + "\n", from);
    }

    std::filesystem::path dir;
    std::string output;
};

}  // namespace care_test
