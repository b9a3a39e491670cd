#pragma once

// The desktop photo album: a folder that receives copies of saved pictures.
//
//   native::PhotoAlbum album([] { return "/home/me/.local/share/safari-road-trip/album"; });
//   auto copy = album.add("/.../screenshot.jpg");   // ".../album/screenshot-1.jpg"

#include <functional>
#include <optional>
#include <string>

namespace native {

class PhotoAlbum {
  public:
    explicit PhotoAlbum(std::function<std::string()> directory);

    // Copies the picture into the album under its own name plus the first free number, never
    // replacing an earlier photo. The path of the copy, or nullopt (logged) on failure.
    std::optional<std::string> add(const std::string& sourcePath);

    std::string directory() const { return _directory(); }

  private:
    std::function<std::string()> _directory;
};

}  // namespace native
