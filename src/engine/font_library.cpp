/*
 * Finds a font file for a requested name, opens it through SDL_ttf and keeps the open font for
 * later calls. getFont() starts SDL_ttf when first needed, checks its cache, and only then
 * resolves the name and opens the file. The library owns the fonts it returns: callers must not
 * close them, nor use them after clear().
 */
#include "engine/font_library.h"

#include <array>
#include <filesystem>

#include "engine/log.h"
#include "engine/resource_files.h"

namespace engine {

namespace {

struct FontMapping {
    const char* name;
    const char* resource;    // bundled with the game's resources
    const char* systemFile;  // the Debian package's installed file
};

// Free stand-ins for the font names the game's screens ask for: a rounded, friendly face
// (Comfortaa Bold, fonts-comfortaa) for "Marker Felt", and Liberation Sans
// (fonts-liberation2), metric-compatible with "Helvetica".
constexpr FontMapping kMarkerFelt{"Marker Felt", "fonts/MarkerFelt.ttf",
                                  "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};
constexpr FontMapping kHelvetica{
    "Helvetica", "fonts/Helvetica.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};
constexpr std::array kAliases{
    std::pair{"Marker Felt", &kMarkerFelt},     std::pair{"MarkerFelt-Thin", &kMarkerFelt},
    std::pair{"MarkerFelt-Wide", &kMarkerFelt}, std::pair{"Helvetica", &kHelvetica},
    std::pair{"Helvetica-Bold", &kHelvetica},   std::pair{"Arial", &kHelvetica},
};
// Last resort when neither the bundled nor the packaged font is there.
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The bundled file is tried first, so the packaged one matters only where the resources lack it.
std::string findMapped(const FontMapping& m) {
    std::string found = media::resolveResource(m.resource);
    if (!found.empty())
        return found;
    if (isFile(m.systemFile))
        return m.systemFile;
    return {};
}

bool looksLikeFontFile(const std::string& name) {
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    const std::string ext = name.substr(dot);
    // Mixed case such as "Foo.Ttf" does not match and is treated as an ordinary font name.
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

}  // namespace

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    clear();
}

std::string FontLibrary::resolveFontFile(const std::string& fontName) const {
    if (looksLikeFontFile(fontName)) {
        std::string found = media::resolveResource("fonts/" + fontName);
        if (found.empty())
            found = media::resolveResource(fontName);
        if (!found.empty())
            return found;
    }
    // Starting from Helvetica gives unknown names, and font files not found above, a usable face.
    const FontMapping* mapping = &kHelvetica;
    for (const auto& [alias, m] : kAliases) {
        if (fontName == alias)
            mapping = m;
    }
    std::string found = findMapped(*mapping);
    // Reached when both Marker Felt files are missing; the pointer check avoids searching the
    // Helvetica pair twice.
    if (found.empty() && mapping != &kHelvetica)
        found = findMapped(kHelvetica);
    if (found.empty() && isFile(kFallbackFile))
        found = kFallbackFile;
    return found;
}

TTF_Font* FontLibrary::getFont(const std::string& fontName, int pixelSize) {
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            // A failed start is tried again on the next call. The flag is shared with the failed
            // open below, so one line is logged for both kinds of failure together.
            if (!warned_)
                log("label: cannot start SDL_ttf (%s)", TTF_GetError());
            warned_ = true;
            return nullptr;
        }
        ttfReady_ = true;
    }
    // The key holds the requested name, not the resolved file: "Arial#24" and "Helvetica#24" are
    // separate entries with a font handle each.
    const std::string key = fontName + "#" + std::to_string(pixelSize);
    for (auto& [k, font] : fonts_) {
        if (k == key)
            return font;
    }
    const std::string file = resolveFontFile(fontName);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (!warned_) {
            log("label: no font for \"%s\" (%s)", fontName.c_str(),
                file.empty() ? "no font file found" : TTF_GetError());
        }
        warned_ = true;
        // Failures are not cached, so a later call searches again and can succeed once a font is
        // there.
        return nullptr;
    }
    fonts_.emplace_back(key, font);
    return font;
}

// SDL_ttf stays started, so getFont() can reopen fonts afterwards.
void FontLibrary::clear() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
}

}  // namespace engine
