/*
 * Holds fixed lists of resource paths to load ahead of use. Each group is built at its first call
 * and handed out by reference from then on, so callers share one object.
 */
#include "toolkit/config_preload.h"

#include "core/value_pickers.h"

namespace config_preload {

const PreloadGroup& global() {
    static const PreloadGroup group{
        .images = {},
        .sounds =
            {
                "sfx/common/arrow.mp3",
                "sfx/common/bottom icon click.mp3",
                "sfx/common/camera.mp3",
                "sfx/common/menu toggle.mp3",
                "sfx/common/menu-item-click.mp3",
                "sfx/common/right side icon click.mp3",
                "sfx/common/share close.mp3",
                "sfx/common/swipe left.mp3",
                "sfx/common/swipe right.mp3",
                "sfx/common/check_sound.mp3",
            },
        .musics = {},
    };
    return group;
}

const PreloadGroup& home() {
    // The static is initialised once, so the picture iOSValue picks in the first call stays for
    // the whole run, even if the device globals change afterwards.
    static const PreloadGroup group{
        .images =
            {
                "home/1.png",
                "home/2.png",
                "home/3.png",
                "home/play.png",
                "home/title.png",
                G::iOSValue<std::string>("home/i4.png", "home/i5.png", "home/ipad.png"),
            },
        .sounds = {},
        .musics = {"sfx/bgs/Home_Select.mp3"},
    };
    return group;
}

}  // namespace config_preload
