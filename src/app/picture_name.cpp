/*
 * Finds the sprite behind a node, takes its texture's key and cuts the folder off the front. Nodes
 * that are not sprites, and textures without a key, give an empty string.
 */
#include "app/picture_name.h"

#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace app {
namespace {

// A loaded picture is keyed by its full path; the dump names it as the game does.
std::string withSlash(std::string path) {
    // The closing slash keeps the folder "a/b" from matching the file "a/bc.png".
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string relativeToSearchPaths(const std::string& key) {
    const auto& files = engine::FileUtils::getInstance();
    const std::string root = withSlash(files.getResourceRoot());
    // The first matching search path wins. With root "/g/" and path "assets/iPhone", the key
    // "/g/assets/iPhone/a.png" becomes "a.png"; a key under the root alone loses just the root,
    // and others stay whole.
    for (const std::string& path : files.getSearchPaths()) {
        const std::string prefix = withSlash(files.isAbsolutePath(path) ? path : root + path);
        if (key.starts_with(prefix)) {
            return key.substr(prefix.size());
        }
    }
    if (!root.empty() && key.starts_with(root)) {
        return key.substr(root.size());
    }
    return key;
}

}  // namespace

std::string describePicture(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite == nullptr) {
        return {};
    }
    const auto texture = sprite->getTexture();
    if (!texture || texture->getKey().empty()) {
        return {};
    }
    return relativeToSearchPaths(texture->getKey());
}

}  // namespace app
