#pragma once

// Pictures for tests: in-memory textures of a given size, and image files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/image_io.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace toolkit_test {

// A sprite of w x h points from an opaque in-memory texture.
inline std::shared_ptr<engine::Sprite> picture(int w, int h) {
    engine::Image image(w, h);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    const std::string key = "test-picture-" + std::to_string(w) + "x" + std::to_string(h);
    return engine::Sprite::createWithTexture(
        engine::TextureCache::getInstance().addImage(std::move(image), key));
}

// A fresh temporary folder, removed when the object goes.
class TempDir {
  public:
    TempDir() {
        _path =
            std::filesystem::temp_directory_path() /
            ("safari-toolkit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    std::string path() const { return _path.string() + "/"; }

    // Writes a w x h PNG and returns its full path.
    std::string writePng(const std::string& name, int w, int h) const {
        engine::Image image(w, h);
        const std::string full = path() + name;
        engine::saveImage(image, full);
        return full;
    }

  private:
    std::filesystem::path _path;
};

}  // namespace toolkit_test
