#pragma once
// Atlas frames by name, loaded from atlas plists (formats 2 and 3).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/plist.h"
#include "engine/sprite_frame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Adds the frames of an atlas plist; its texture is the metadata's textureFileName beside
    // the plist (or the plist's name with ".png"). Returns false (logged) on a broken file.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named explicitly.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Adds the frames described by an already parsed atlas dict.
    bool addSpriteFramesWithDictionary(const PlistValue& root,
                                       const std::shared_ptr<Texture>& texture,
                                       const std::string& nameForLog);
    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);

    // Null (logged) when no frame of that name was loaded.
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;

    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames of every atlas none of whose frames is held outside the cache (by a
    // sprite, an animation...), so that the atlas's texture can be purged; a later
    // addSpriteFramesWithFile loads it again. Returns how many atlases were dropped.
    int removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    bool isPlistLoaded(const std::string& plist) const { return loaded_.count(plist) != 0; }

  private:
    std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> loaded_;  // plist -> frame names
};

}  // namespace engine
