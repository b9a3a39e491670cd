/*
 * Loads sprite sheet descriptions from plist files and keeps their frames by name for later
 * lookup. Both file loaders read the plist, fetch its texture through the texture cache and pass
 * the two on to one dictionary parser. The parser fills two shared tables: frames_ maps a name to
 * its frame, and loaded_ records which names each file brought in. Removal by file and the sweep
 * of unused frames work from loaded_, so the two tables must be kept in step.
 */
#include "engine/sprite_frame_cache.h"

#include <algorithm>
#include <climits>

#include "engine/log.h"
#include "engine/resource_files.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// A dot before the last slash belongs to a directory, so the extension is then appended:
// "a.b/hero" becomes "a.b/hero.png", while "ui/hero.plist" becomes "ui/hero.png".
std::string replaceExtension(const std::string& path, const std::string& ext) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ext;
    return path.substr(0, dot) + ext;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isPlistLoaded(plist))
        return true;
    auto root = media::readPlistResource(plist, "sprite frames");
    if (!root)
        return false;
    std::string textureName;
    if (const PlistValue* meta = root->find("metadata")) {
        textureName = meta->getString("textureFileName");
        if (textureName.empty())
            textureName = meta->getString("realTextureFileName");
    }
    // A name from the metadata is taken relative to the plist's own directory; without one, the
    // picture is expected beside the plist under the same base name.
    const std::string texturePath = textureName.empty() ? replaceExtension(plist, ".png")
                                                        : media::directoryOf(plist) + textureName;
    auto texture = TextureCache::getInstance().addImage(texturePath);
    return addSpriteFramesWithDictionary(*root, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    if (isPlistLoaded(plist))
        return true;
    auto root = media::readPlistResource(plist, "sprite frames");
    if (!root)
        return false;
    auto texture = TextureCache::getInstance().addImage(textureFile);
    return addSpriteFramesWithDictionary(*root, texture, plist);
}

// A missing dictionary or an unsupported format returns false before either table changes. A frame
// without a valid rectangle is only skipped, and the result is still true.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& root,
                                                     const std::shared_ptr<Texture>& texture,
                                                     const std::string& name) {
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("sprite frames %s: no \"frames\" dictionary", name.c_str());
        return false;
    }
    int format = 2;
    if (const PlistValue* meta = root.find("metadata")) {
        // Any whole number is read; one beyond the known formats refuses the atlas below.
        format = meta->getInt("format", 2, INT_MIN, INT_MAX, name);
    }
    if (format < 1 || format > 3) {
        log("sprite frames %s: unsupported format %d", name.c_str(), format);
        return false;
    }
    // Format 3 uses other key names than 1 and 2 for the same values, so each lookup below picks
    // its key by this flag.
    const bool v3 = format == 3;
    std::vector<std::string> names;
    for (const auto& [frameName, dict] : frames->asDict()) {
        auto rect = parsePlistRect(dict.getString(v3 ? "textureRect" : "frame"));
        if (!rect) {
            log("sprite frames %s: frame \"%s\" has no valid rectangle", name.c_str(),
                frameName.c_str());
            continue;
        }
        const bool rotated = dict.getBool(v3 ? "textureRotated" : "rotated");
        auto source = parsePlistSize(dict.getString(v3 ? "spriteSourceSize" : "sourceSize"));
        // Without a readable source size the frame counts as untrimmed.
        const Size originalSize = source ? *source : rect->size;
        Vec2 offset{0, 0};
        if (auto o = parsePlistPoint(dict.getString(v3 ? "spriteOffset" : "offset"))) {
            offset = *o;
        } else if (auto scr = parsePlistRect(dict.getString("sourceColorRect"))) {
            // Only the trimmed rectangle is given (y down): derive the centre offset.
            offset.x = scr->origin.x + scr->size.width / 2 - originalSize.width / 2;
            // The sign turns because offsets are y up. For a 100 x 80 original with a 40 x 30
            // rectangle at (10, 20), x is 10 + 20 - 50 = -20 and y is 40 - (20 + 15) = 5.
            offset.y = originalSize.height / 2 - (scr->origin.y + scr->size.height / 2);
        }
        auto frame = SpriteFrame::create(texture, *rect, rotated, offset, originalSize);
        frames_[frameName] = frame;
        names.push_back(frameName);
        if (v3) {
            if (const PlistValue* aliases = dict.find("aliases")) {
                for (const PlistValue& alias : aliases->asArray()) {
                    const std::string aliasName = alias.asString();
                    if (aliasName.empty())
                        continue;
                    // An alias shares the frame object itself, and is listed in names so that
                    // removing the file erases it too.
                    frames_[aliasName] = frame;
                    names.push_back(aliasName);
                }
            }
        }
    }
    auto& list = loaded_[name];
    // Appending keeps names recorded by an earlier call under the same key, so they can still be
    // removed.
    list.insert(list.end(), names.begin(), names.end());
    return true;
}

// Leaves loaded_ alone, so a frame added here belongs to no file's list; an existing frame of that
// name is replaced.
void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    frames_[name] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("sprite frames: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = loaded_.find(plist);
    if (it == loaded_.end())
        return;
    // Erasing drops only the cache's reference: a frame held elsewhere lives on.
    for (const std::string& n : it->second)
        frames_.erase(n);
    loaded_.erase(it);
}

int SpriteFrameCache::removeUnusedSpriteFrames() {
    int removed = 0;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        // Decided for a file as a whole: one frame with an owner besides frames_ keeps all its
        // names, while a name already erased does not count against removal.
        const bool unused = std::all_of(it->second.begin(), it->second.end(), [&](const auto& n) {
            auto frame = frames_.find(n);
            return frame == frames_.end() || frame->second.use_count() == 1;
        });
        if (!unused) {
            ++it;
            continue;
        }
        for (const std::string& n : it->second)
            frames_.erase(n);
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = loaded_.erase(it);
        ++removed;
    }
    return removed;
}

// The name stays in its file's list, which is harmless because later passes tolerate names that
// are gone.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loaded_.clear();
}

}  // namespace engine
