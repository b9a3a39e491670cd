/*
 * Turns command-line arguments into a PlayerOptions and writes the help and version texts. One
 * table of rules drives both: parsePlayerOptions looks up each argument there and lets the rule's
 * function check the value and store it, and playerHelpText prints the same rows. Parsing goes
 * left to right and stops at the first error; conflicts between options are judged only after the
 * last argument, so options may come in any order. orientedFrame is the later step that combines
 * the stored frame, --landscape and --frame into the size to show.
 */
#include "app/player_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/decimal_text.h"

#ifndef SAFARI_VERSION
// Stands in when the build defines no version. It has to be a string literal, because
// playerVersionText joins it to its neighbours by literal concatenation.
#define SAFARI_VERSION "0"
#endif

namespace app {
namespace {

using Apply = bool (*)(PlayerOptions&, std::string_view value, std::string& error);

// One row ties an option's spelling, its help and its effect together, so an option added to the
// table is parsed and documented at once.
struct OptionRule {
    std::string_view name;
    // Also decides the parsing: with text here the option must get a value, and without it a value
    // is refused.
    std::string_view argument;  // empty for a flag
    std::string_view help;
    // On false it must have filled `error`: the parser returns straight away, and callers see a
    // bad command line only by a non-empty error.
    Apply apply;
};

// Sizes are upright, in pixels.
struct DeviceFrame {
    std::string_view name;
    int width;
    int height;
};

// The first row matches the defaults in PlayerOptions, which apply when no --device is given. The
// names are also spelled out in applyDevice's error and in the --device help, so a new device has
// to be added there too.
constexpr std::array kDevices{
    DeviceFrame{"iphone4", 640, 960},
    DeviceFrame{"iphone5", 640, 1136},
    DeviceFrame{"ipad", 1536, 2048},
};

// For the integer options. The whole text has to be one number: "60" passes, while "60fps" stops
// at the f with ptr short of end, "" holds no digits, and a number too large for T comes back with
// an error code. from_chars also takes no leading space or plus sign, and it ignores the locale.
template <typename T>
bool parseValue(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

// Chosen over the template for doubles, since a plain function wins when both match equally well.
// On failure `value` becomes 0, so the result has to be tested before the value is used.
bool parseValue(std::string_view text, double& value) {
    const std::optional<double> parsed = engine::parseDecimal(text);
    value = parsed.value_or(0.0);
    return parsed.has_value();
}

// The name is matched exactly, case included, and an unknown one leaves the options untouched.
bool applyDevice(PlayerOptions& o, std::string_view value, std::string& error) {
    for (const auto& device : kDevices) {
        if (device.name == value) {
            o.device = std::string(value);
            // Makes --frame win in either order. After "--frame 768x1024 --device ipad" the device
            // is ipad but the frame stays 768x1024; the other way round, applyFrame overwrites the
            // ipad's 1536x2048.
            if (!o.frameGiven) {
                o.frameWidth = device.width;
                o.frameHeight = device.height;
            }
            return true;
        }
    }
    error = "unknown device \"" + std::string(value) + "\" (iphone4, iphone5 or ipad)";
    return false;
}

// Splits at the first x: "768x1024" gives "768" and "1024". "768x1024x2" fails because "1024x2" is
// not wholly a number, and "768x" fails on the empty height. Both sides are checked before
// anything is stored, so a bad height can't leave a new width behind.
bool applyFrame(PlayerOptions& o, std::string_view value, std::string& error) {
    const auto x = value.find('x');
    int w = 0;
    int h = 0;
    // The npos test has to come first: the substr calls after it count on x being a real position,
    // and x + 1 is then at most the length, which substr accepts.
    if (x == std::string_view::npos || !parseValue(value.substr(0, x), w) ||
        !parseValue(value.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        error = "--frame wants WIDTHxHEIGHT in pixels, 16 to 16384 each, e.g. 768x1024";
        return false;
    }
    o.frameWidth = w;
    o.frameHeight = h;
    o.frameGiven = true;
    return true;
}

bool applyPlatform(PlayerOptions& o, std::string_view value, std::string& error) {
    if (value == "desktop") {
        o.platform = Platform::Desktop;
    } else if (value == "ios") {
        o.platform = Platform::IOS;
    } else if (value == "android") {
        o.platform = Platform::Android;
    } else {
        error = "unknown platform \"" + std::string(value) + "\" (desktop, ios or android)";
        return false;
    }
    return true;
}

// The lower limit also keeps 0 from being passed in, which in PlayerOptions means fitting the
// window to the screen.
bool applyZoom(PlayerOptions& o, std::string_view value, std::string& error) {
    double zoom = 0;
    // The finite test is needed beside the range: NaN compares false with everything, so neither
    // comparison would turn it away.
    if (!parseValue(value, zoom) || !std::isfinite(zoom) || zoom < 0.05 || zoom > 8) {
        error = "--zoom wants a factor between 0.05 and 8";
        return false;
    }
    o.zoom = zoom;
    return true;
}

// The lower limit matters beyond good sense: the replay divides one second by this number to get
// its step, so 0 must not get through.
bool applyFps(PlayerOptions& o, std::string_view value, std::string& error) {
    int fps = 0;
    if (!parseValue(value, fps) || fps < 1 || fps > 1000) {
        error = "--fps wants a whole number of frames per second, 1 to 1000";
        return false;
    }
    o.fps = fps;
    return true;
}

// Zero is a valid end time and differs from no --until at all, which is why the field is an
// optional and not a number with a special value.
bool applyUntil(PlayerOptions& o, std::string_view value, std::string& error) {
    double until = 0;
    if (!parseValue(value, until) || !std::isfinite(until) || until < 0) {
        error = "--until wants a game time in seconds, 0 or more";
        return false;
    }
    o.until = until;
    return true;
}

// Parsing into an unsigned 32-bit number enforces the range by itself: "4294967296" overflows and
// "-1" has a sign that unsigned parsing refuses. Seed 0 is stored like any other, apart from the
// unset state.
bool applySeed(PlayerOptions& o, std::string_view value, std::string& error) {
    std::uint32_t seed = 0;
    if (!parseValue(value, seed)) {
        error = "--seed wants a whole number, 0 to 4294967295";
        return false;
    }
    o.seed = seed;
    return true;
}

// Catches an empty value such as "--script=" or a quoted empty argument. An empty string in
// PlayerOptions stands for an option not given, so letting it through would silently drop what the
// user asked for. The callers store first and check second, which does no harm as the error ends
// the parsing.
bool notEmpty(std::string_view value, std::string_view what, std::string& error) {
    if (value.empty()) {
        error = std::string(what) + " wants a value";
        return false;
    }
    return true;
}

// The help lists options in this order. Flags and plain strings use lambdas without captures,
// since only those convert to the function pointer in OptionRule; anything with a range or a fixed
// set of values has a named function above. Names have to be unique, because findOption returns
// the first match.
constexpr std::array kOptions{
    OptionRule{"--device", "iphone4|iphone5|ipad",
               "emulate a device class: frames 640x960, 640x1136, 1536x2048 (default iphone4)",
               applyDevice},
    OptionRule{"--frame", "WxH", "emulate any frame size in pixels (overrides --device's frame)",
               applyFrame},
    OptionRule{"--landscape", "",
               "turn the screen so that its long side is across: the upright frame shows "
               "between two bars",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.landscape = true;
                   return true;
               }},
    OptionRule{"--platform", "desktop|ios|android",
               "platform to emulate; desktop is the development player, ios and android use a "
               "simulated ad network (default desktop)",
               applyPlatform},
    OptionRule{"--writable", "DIR",
               "folder for saved progress, photos and downloads (default under "
               "$XDG_DATA_HOME/safari-road-trip/)",
               [](PlayerOptions& o, std::string_view v, std::string& e) {
                   o.writableDir = std::string(v);
                   return notEmpty(v, "--writable", e);
               }},
    OptionRule{"--resources", "DIR",
               "folder that holds assets/iPhone (default: the installed game's data, else the "
               "build's)",
               [](PlayerOptions& o, std::string_view v, std::string& e) {
                   o.resourceRoot = std::string(v);
                   return notEmpty(v, "--resources", e);
               }},
    OptionRule{"--zoom", "F",
               "window pixels per frame pixel (default: the largest that fits the screen, at "
               "most 1)",
               applyZoom},
    OptionRule{"--mute", "", "start with sound off",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.mute = true;
                   return true;
               }},
    OptionRule{"--fullscreen", "", "fill the screen, keeping the frame's shape",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.fullscreen = true;
                   return true;
               }},
    OptionRule{"--more-games-url", "URL",
               "address of the more-games feed (else $SAFARI_MORE_GAMES_URL; no built-in "
               "address)",
               [](PlayerOptions& o, std::string_view v, std::string& e) {
                   o.moreGamesUrl = std::string(v);
                   return notEmpty(v, "--more-games-url", e);
               }},
    OptionRule{"--no-ads", "",
               "play as a release does, with no advertising: no banner stand-in, and no "
               "waiting for full-screen advertisements in the loading scenes (an installed "
               "player always plays this way)",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.noAds = true;
                   return true;
               }},
    OptionRule{"--record", "FILE",
               "write the touches and keys of a windowed session as a replay "
               "script",
               [](PlayerOptions& o, std::string_view v, std::string& e) {
                   o.record = std::string(v);
                   return notEmpty(v, "--record", e);
               }},
    OptionRule{"--headless", "", "run without a window or sound device, on a fixed step",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.headless = true;
                   return true;
               }},
    OptionRule{"--script", "FILE",
               "headless: the replay script to play; - reads it from standard input as the "
               "game goes",
               [](PlayerOptions& o, std::string_view v, std::string& e) {
                   o.script = std::string(v);
                   return notEmpty(v, "--script", e);
               }},
    OptionRule{"--fps", "N", "headless: fixed steps per second of game time (default 60)",
               applyFps},
    OptionRule{"--until", "SECONDS",
               "headless: end the run at this game time (the game keeps running until then "
               "when the script ends sooner)",
               applyUntil},
    OptionRule{"--realtime", "",
               "headless: keep game time in step with the wall clock, so that a real server's "
               "answers come at the game time a player would see them",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.realtime = true;
                   return true;
               }},
    OptionRule{"--seed", "N",
               "seed of the cloud drift and the minigames' deals (headless runs use a fixed "
               "one unless this gives another; windowed play is random without it)",
               applySeed},
    OptionRule{"--help", "", "show this help and exit",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.help = true;
                   return true;
               }},
    OptionRule{"--version", "", "show the version and exit",
               [](PlayerOptions& o, std::string_view, std::string&) {
                   o.version = true;
                   return true;
               }},
};

// Column where the help texts start, counted from 0; what stands left of it is the option with its
// argument.
constexpr size_t kHelpColumn = 30;
constexpr size_t kHelpWidth = 79;

// The text broken into lines of at most `width` columns, lines after the first indented to
// `column`.
std::string wrapped(std::string_view text, size_t column, size_t width) {
    std::string out;
    size_t used = column;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // The first word of a line is placed whatever its length, so a word wider than the line
        // sticks out instead of leaving an empty line before it.
        if (used > column && used + 1 + word.size() > width) {
            out += "\n" + std::string(column, ' ');
            used = column;
        } else if (used > column) {
            out += ' ';
            ++used;
        }
        out += word;
        used += word.size();
    }
    return out;
}

// Needs the full name, with no shortened forms. The pointer leads into the constant table, so it
// stays valid; null means there is no such option.
const OptionRule* findOption(std::string_view name) {
    for (const auto& rule : kOptions) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace

// `args` must not include the program name, as reading starts at index 0. On an error the returned
// options hold whatever was set before it and should not be used. When a valued option is
// repeated, the later value replaces the earlier one.
ParsedOptions parsePlayerOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    PlayerOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        bool inlineValue = false;
        // Splits "--name=value" at the first '=', so a value may itself contain more of them, as
        // an address with a query does. Only arguments with two dashes are split.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            // Kept apart from `value`, since "--script=" has an inline value that is empty: it
            // must not swallow the next argument, and "--mute=" must still be refused.
            inlineValue = true;
        }
        if (arg == "-h") {
            arg = "--help";
        }
        const OptionRule* rule = findOption(arg);
        if (rule == nullptr) {
            parsed.error = "unknown option \"" + std::string(args[i]) + "\" (see --help)";
            return parsed;
        }
        if (rule->argument.empty()) {
            if (inlineValue) {
                parsed.error = std::string(rule->name) + " takes no value";
                return parsed;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                parsed.error =
                    std::string(rule->name) + " wants a value: " + std::string(rule->argument);
                return parsed;
            }
            // Takes the next argument whatever it looks like, which lets "--script -" through, and
            // moves `i` on so that it isn't read again as an option.
            value = args[++i];
        }
        if (!rule->apply(o, value, parsed.error)) {
            return parsed;
        }
    }
    // Help and version need no consistent set of options, so "--headless --help" works although
    // --headless alone would be refused. A bad argument anywhere on the line has already returned
    // its error by now.
    if (o.help || o.version) {
        return parsed;
    }
    if (o.headless) {
        // A headless run needs something to end it: the script's last event or a time. "--until 0"
        // counts, since the test is whether a value is present, not whether it is zero.
        if (o.script.empty() && !o.until) {
            parsed.error = "--headless wants --script FILE or --until SECONDS (or both)";
        } else if (!o.record.empty()) {
            parsed.error = "--record writes a windowed session; it does not go with --headless";
        }
    } else if (!o.script.empty() || o.until || o.realtime) {
        parsed.error = "--script, --until and --realtime play headless; add --headless";
    }
    return parsed;
}

// The option list comes from the table, but the text on replay scripts, keys and exit statuses is
// written by hand and has to be changed together with the code it describes.
std::string playerHelpText(std::string_view program) {
    const std::string name(program);
    std::string text = "Usage: " + name + " [OPTIONS]\n";
    text += "  or:  " + name + " --headless --script FILE [--fps N] [--until SECONDS] [OPTIONS]\n";
    text +=
        "\n"
        "Safari Road Trip, the desktop player. The window shows the emulated device\n"
        "frame and can be resized (the frame keeps its shape). The mouse is the finger.\n"
        "Escape leaves fullscreen; in a window it is the back key on android and asks\n"
        "whether to quit on desktop and ios. F11 turns fullscreen on and off, M the\n"
        "sound. Minimising the window or leaving it sends the game to the background\n"
        "and back. Without a display the player says so and exits with status 1.\n"
        "\n"
        "Options:\n";
    for (const auto& rule : kOptions) {
        std::string head = "  " + std::string(rule.name);
        if (!rule.argument.empty()) {
            head += " " + std::string(rule.argument);
        }
        // Strictly less, so that at least one space separates the option from its help. "  --frame
        // WxH" is 13 characters and is padded to 30; "  --device iphone4|iphone5|ipad" is 31, so
        // its help starts on the next line.
        if (head.size() < kHelpColumn) {
            head.resize(kHelpColumn, ' ');
        } else {
            head += "\n" + std::string(kHelpColumn, ' ');
        }
        text += head + wrapped(rule.help, kHelpColumn, kHelpWidth) + "\n";
    }
    text +=
        "\n"
        "Replay scripts: one event per line, \"SECONDS VERB ARGS...\" in game time;\n"
        "'#' starts a comment. Points are design points, origin lower left, y up.\n"
        "Verbs:\n"
        "  down X Y, move X Y, up X Y, cancel X Y  one touch phase\n"
        "  tap X Y                                 down, then up one frame later\n"
        "  drag X1 Y1 X2 Y2 DURATION [STEPS]       down, evenly spaced moves, up\n"
        "  back                                    the back key\n"
        "  background, foreground                  leave and return to the game\n"
        "  answer N                                press button N (1 is the first) of\n"
        "                                          the open alert or message box\n"
        "  ad EVENT                                deliver an advertising event by name\n"
        "  screenshot PATH                         write the frame as PNG\n"
        "  dump PATH                               write the scene tree as text\n"
        "  store                                   print the key-value store\n"
        "  mark WORD                               log \"replay: SECONDS mark WORD\"\n"
        "  quit                                    end the run\n"
        "Every log line goes to standard output. The run ends with the script, at\n"
        "--until, on quit or when the game ends itself. Exit status: 0 when all went\n"
        "well, 1 when an action failed (a screenshot that could not be written, an\n"
        "answer with no box open...), 2 for a bad command line or a malformed script\n"
        "line (reported with its line number).\n";
    return text;
}

std::string playerVersionText(std::string_view program) {
    return std::string(program) + " (Safari Road Trip) " SAFARI_VERSION "\n";
}

// "/usr/games/player" gives "player". A path ending in a slash leaves nothing after it and gets
// the same fallback as an empty argv[0].
std::string programName(std::string_view argv0) {
    const size_t slash = argv0.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1);
    return name.empty() ? "safari" : std::string(name);
}

// Returns the words that applyPlatform accepts, so the two have to stay in step. Without a default
// case, compilers can warn when a new platform is missing here; a value outside the enum reads as
// desktop.
const char* platformName(Platform platform) {
    switch (platform) {
        case Platform::IOS:
            return "ios";
        case Platform::Android:
            return "android";
        case Platform::Desktop:
            break;
    }
    return "desktop";
}

// The default 640x960 becomes 960x640 with --landscape. "--frame 1024x768" is wide already and
// comes out the same with or without it, while "--frame 768x1024" turns only when --landscape is
// given.
void orientedFrame(const PlayerOptions& options, int& width, int& height) {
    const int shortSide = std::min(options.frameWidth, options.frameHeight);
    const int longSide = std::max(options.frameWidth, options.frameHeight);
    if (options.landscape) {
        width = longSide;
        height = shortSide;
    } else if (options.frameGiven) {
        width = options.frameWidth;  // an explicit frame keeps its shape
        height = options.frameHeight;
    } else {
        width = shortSide;
        height = longSide;
    }
}

}  // namespace app
