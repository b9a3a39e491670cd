#include "engine/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/log.h"
#include "engine/pvr_ccz.h"

namespace engine {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    }
    return true;
}

void initImageLibrary() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (endsWith(name, ".pvr.ccz") || looksLikeCcz(bytes)) {
        auto pvr = decodeCcz(bytes, name);
        if (!pvr)
            return std::nullopt;
        return decodePvr(*pvr, name);
    }
    if (endsWith(name, ".pvr"))
        return decodePvr(bytes, name);

    initImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        log("image %s: %s", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        log("image %s: cannot decode (%s)", name.c_str(), IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("image %s: cannot convert (%s)", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            &image.pixels[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool saveImage(const Image& image, const std::string& path, int jpegQuality) {
    if (image.empty()) {
        log("image %s: nothing to save (empty picture)", path.c_str());
        return false;
    }
    initImageLibrary();
    // Written beside the target and renamed over it, so a failed save leaves the old file.
    const std::string temp = path + ".part";
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    int rc = -1;
    if (jpeg) {
        SDL_Surface* rgb =
            SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
        if (!rgb)
            return false;
        SDL_LockSurface(rgb);
        for (int y = 0; y < image.height; ++y) {
            auto* row =
                static_cast<std::uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.pixel(x, y);
                for (int k = 0; k < 3; ++k) {
                    row[x * 3 + k] = static_cast<std::uint8_t>((p[k] * p[3] + 127) / 255);
                }
            }
        }
        SDL_UnlockSurface(rgb);
        rc = IMG_SaveJPG(rgb, temp.c_str(), std::clamp(jpegQuality, 1, 100));
        SDL_FreeSurface(rgb);
    } else {
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!rgba)
            return false;
        rc = IMG_SavePNG(rgba, temp.c_str());
        SDL_FreeSurface(rgba);
    }
    if (rc != 0) {
        log("image %s: cannot write (%s)", path.c_str(), IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        log("image %s: cannot replace the file", path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
