#pragma once
// Command-line options of the desktop player.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class Platform { Desktop, IOS, Android };

struct PlayerOptions {
    std::string device = "iphone4";  // iphone4, iphone5 or ipad; picks the default frame
    int frameWidth = 640;            // the emulated device frame in pixels (portrait unless
    int frameHeight = 960;           // --landscape)
    bool frameGiven = false;         // --frame was passed
    bool landscape = false;
    Platform platform = Platform::Desktop;
    std::string writableDir;   // empty: the default under the user's data directory
    std::string resourceRoot;  // empty: the built-in default
    double zoom = 0;           // window pixels per frame pixel; 0: fit the screen
    bool mute = false;
    bool fullscreen = false;
    std::string moreGamesUrl;
    bool headless = false;
    int fps = 60;
    std::optional<double> until;
    std::string script;
    bool realtime = false;              // headless: game time keeps pace with the wall clock
    std::optional<std::uint32_t> seed;  // fixes the random seeds (headless: a default one)
    std::string record;
    bool noAds = false;  // play as a release does, with no advertising (an installed player
                         // always does)
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    PlayerOptions options;
    std::string error;  // empty when the command line is valid
};

ParsedOptions parsePlayerOptions(const std::vector<std::string>& args);

// The --help text: usage line (with `program`, the name the player was started by), every
// option with its argument and meaning, and the replay script format.
std::string playerHelpText(std::string_view program = "safari");

// The --version line: "PROGRAM (Safari Road Trip) VERSION".
std::string playerVersionText(std::string_view program = "safari");

// The name a command line was started by: the last part of argv[0], "safari" when empty.
std::string programName(std::string_view argv0);

const char* platformName(Platform platform);

// The frame after --landscape: the long side across when landscape, else upright.
void orientedFrame(const PlayerOptions& options, int& width, int& height);

}  // namespace app
