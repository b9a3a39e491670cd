#pragma once
// TrueType/OpenType fonts by name and size. The font names the game uses map to free fonts:
// "Marker Felt" to "fonts/MarkerFelt.ttf" and "Helvetica" (and any unknown name) to
// "fonts/Helvetica.ttf" among the resources, else to the Debian packages those are copied from
// (Comfortaa Bold, Liberation Sans), else DejaVu Sans. A name ending in ".ttf"/".otf" is a
// font file looked up in the resources' "fonts" folder, then as given.

#include <SDL_ttf.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontLibrary {
  public:
    static FontLibrary& getInstance();
    ~FontLibrary();

    // The font file a name maps to ("" when none is installed).
    std::string resolveFontFile(const std::string& fontName) const;
    // An open font at a pixel size, cached; null (logged once) when no font can be opened.
    TTF_Font* getFont(const std::string& fontName, int pixelSize);
    // Closes every cached font.
    void clear();

  private:
    FontLibrary() = default;
    std::vector<std::pair<std::string, TTF_Font*>> fonts_;
    bool ttfReady_ = false;
    bool warned_ = false;
};

}  // namespace engine
