/*
 * Chooses the loading pictures and the bar's place from constant tables. The table of bar places
 * also serves as the list of known studios, so a studio without a row there gets the ZEP pictures
 * and place.
 */
#include "screens/loading_art.h"

#include <array>
#include <string_view>

#include "core/device.h"
#include "core/value_pickers.h"

namespace {

struct BarPlace {
    std::string_view studio;
    bool landscape;
    G::ByClass<float> x;
    G::ByClass<float> y;
};

// The first two rows must stay ZEP landscape and ZEP portrait, because barPlaceFor falls back to
// them by index. A new studio needs a row for each orientation: one row makes it known, but the
// other orientation would take ZEP's bar place.
constexpr std::array<BarPlace, 4> kBarPlaces{{
    {"ZEP", true, {230, 310, 260}, {160, 140, 160}},
    {"ZEP", false, {60, 60, 125}, {200, 300, 200}},
    {"NOX", true, {297, 390, 332}, {6, 5, 19}},
    {"NOX", false, {134, 137, 197}, {133, 206, 146}},
}};

// File names inside "loadings/<studio>/<orientation>/".
struct ArtFiles {
    const char* backgroundIphone4;
    const char* backgroundIphone5;
    const char* backgroundIpad;
    const char* barFrame;
    const char* barFill;
};

constexpr ArtFiles kArtFiles{"640x960.png", "640x1136.png", "768x1024.png", "2.png", "1.png"};

const BarPlace& barPlaceFor(std::string_view studio, bool landscape) {
    for (const BarPlace& place : kBarPlaces) {
        if (place.studio == studio && place.landscape == landscape) {
            return place;
        }
    }
    // Unknown studios were turned into "ZEP" by the caller; keep to it here too.
    return landscape ? kBarPlaces[0] : kBarPlaces[1];
}

std::string artPath(const std::string& studio, bool landscape, const char* file) {
    // The parentheses keep the choice of folder apart from the joining, since + binds tighter than
    // the conditional operator.
    return "loadings/" + studio + (landscape ? "/landscape/" : "/portrait/") + file;
}

}  // namespace

bool isKnownLoadingStudio(const std::string& studio) {
    for (const BarPlace& place : kBarPlaces) {
        if (place.studio == studio) {
            return true;
        }
    }
    return false;
}

LoadingArt loadingArtFor(const std::string& studio, bool landscape) {
    const std::string code = isKnownLoadingStudio(studio) ? studio : "ZEP";
    // The file name depends on the device class alone; orientation changes just the folder. An
    // unknown studio in portrait with the third value chosen gives
    // "loadings/ZEP/portrait/768x1024.png".
    const char* background = G::iOSValue(kArtFiles.backgroundIphone4, kArtFiles.backgroundIphone5,
                                         kArtFiles.backgroundIpad);
    return {artPath(code, landscape, background), artPath(code, landscape, kArtFiles.barFrame),
            artPath(code, landscape, kArtFiles.barFill)};
}

engine::Vec2 loadingBarPositionFor(const std::string& studio, bool landscape) {
    const BarPlace& place = barPlaceFor(studio, landscape);
    return {place.x.pick(), place.y.pick()};
}
