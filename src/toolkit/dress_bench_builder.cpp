/*
 * Builds the dress-up bench: the picture goes on first, then the two scrolling strips, then the
 * camera, map and next buttons. Category buttons and their selection frames fill the second strip,
 * while the item strip is left empty for the scene. Taps are passed on to the bench's hooks, which
 * are read at the moment of the tap, so the scene can set them after the build. The default touch
 * sound is shared by the whole ButtonLayer class, so it is set before the first button is made and
 * cleared after the last.
 */
#include "toolkit/dress_bench_builder.h"

#include <functional>
#include <string>

#include "core/value_pickers.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "toolkit/button_layer.h"
#include "toolkit/scroll_layer.h"
#include "toolkit/sprite_layer.h"

namespace config_bench {

namespace {

constexpr int kPictureZ = 2;
constexpr int kStripZ = 10;
constexpr int kCategoryButtonZ = 20;
// Lower than kCategoryButtonZ, so a frame is drawn behind its button.
constexpr int kSelectionZ = 15;
constexpr int kCategoryPriority = 50;
constexpr int kButtonPriority = 200;
constexpr int kButtonZ = 20010;
constexpr float kButtonClickInterval = 1.0f;
constexpr const char* kCameraImage = "menu/5.png";
constexpr const char* kMapImage = "menu/13.png";
constexpr const char* kNextImage = "menu/11.png";

struct ButtonPlace {
    G::ByClass<float> x;
    G::ByClass<float> y;
};

constexpr ButtonPlace kCameraPlace{{5, 5, 10}, {730, 911, 825}};
constexpr ButtonPlace kMapPlace{{530, 530, 644}, {730, 911, 825}};
constexpr ButtonPlace kNextPlace{{530, 530, 644}, {620, 801, 715}};

// A strip's size and lower-left corner, phones and tablet class.
struct StripPlace {
    engine::Size phoneSize;
    engine::Vec2 phoneCorner;
    engine::Size tabletSize;
    engine::Vec2 tabletCorner;
};

const StripPlace kItemStripPlace{{600, 90}, {20, 82}, {702, 100}, {32, 75}};
const StripPlace kCategoryStripPlace{{600, 100}, {20, 0}, {702, 100}, {32, -12}};

// A horizontal strip of the bench, a touch responder of it.
std::shared_ptr<ScrollLayer> addStrip(DressBench& bench, const StripPlace& place, int tag) {
    const engine::Size size = G::iOSValue2(place.phoneSize, place.tabletSize);
    const engine::Vec2 corner = G::iOSValue2(place.phoneCorner, place.tabletCorner);
    auto strip = ScrollLayer::create();
    strip->setContentSize(size);
    strip->direction = SCROLL_DIRECTION_HORIZONTAL;
    strip->setupScroll();
    // The position is the strip's centre, so half the size is added to the corner: on phones the
    // 600 x 90 item strip at (20, 82) goes to (320, 127).
    strip->setPosition({corner.x + size.width / 2.0f, corner.y + size.height / 2.0f});
    bench.addChild(strip, kStripZ, tag);
    bench.addToTouchResponders(strip);
    return strip;
}

// Numbers the categories from 1 in list order. Button n and frame n carry the same number in their
// tags, so a tapped button's tag leads straight to its category.
void addCategories(DressBench& bench, ScrollLayer& strip,
                   const std::vector<DressTypeIcon>& typeIconData) {
    // The bench owns the strip, the strip its buttons and the buttons these handlers; a strong
    // pointer here would close that circle and the bench would never be freed.
    std::weak_ptr<DressBench> weakBench =
        std::static_pointer_cast<DressBench>(bench.shared_from_this());
    const float scale = G::iOSValue2(0.8f, 1.0f);
    // With an empty list this stays the strip's own width.
    float end = strip.getContentSize().width;
    int n = 0;
    for (const DressTypeIcon& icon : typeIconData) {
        ++n;
        auto button = ButtonLayer::create(icon.image);
        button->touchSound = kCategorySound;
        button->setPosition({icon.x, icon.y});
        button->setScale(scale);
        button->setTouchPriority(kCategoryPriority);
        button->clickHandler = [weakBench, n](ButtonLayer& self) {
            if (auto owner = weakBench.lock()) {
                // The frame moves first, so popHandler already finds the tapped category through
                // selectedCategory().
                owner->showSelection(n);
                owner->popHandler(self);
            }
        };
        button->touchEndedHandler = [weakBench](Layer&, float, float) {
            if (auto owner = weakBench.lock()) {
                owner->lockFor(kCategoryLock);
            }
        };
        strip.container->addChild(button, kCategoryButtonZ, DressBench::kItemTagBase + n);
        strip.container->addToTouchResponders(button);

        auto frame = engine::Sprite::create(icon.selectImage);
        frame->setPosition({icon.x, icon.y});
        // Hidden until showSelection() picks it; createDressBench() does that for frame 1.
        frame->setVisible(false);
        strip.container->addChild(frame, kSelectionZ, DressBench::kSelectionTagBase + n);

        // The right edge of the scaled button, since icon.x is its centre. Each pass overwrites
        // it, so the last entry alone decides the scroll width and has to be the rightmost. On
        // phones a button 100 wide at x = 750 ends at 750 + 100 * 0.8 / 2 = 790.
        end = icon.x + button->getContentSize().width * scale / 2.0f;
    }
    strip.container->setContentSize({end, strip.container->getContentSize().height});
}

// A button of the bench that calls one of its hooks.
LayoutRecord benchButton(const char* image, const ButtonPlace& place, int tag,
                         std::function<void(DressBench&)> action, const char* sound,
                         const std::weak_ptr<DressBench>& weakBench) {
    return {.cls = layoutClass<ButtonLayer>,
            .image = image,
            .x = place.x.pick(),
            .y = place.y.pick(),
            .z = kButtonZ,
            .tag = tag,
            .touch = kButtonPriority,
            .attributes = attributesFor<ButtonLayer>(
                [action = std::move(action), sound, weakBench](ButtonLayer& button) {
                    button.minClickInterval = kButtonClickInterval;
                    // A null sound leaves the button with the default touch sound set for the
                    // build.
                    if (sound) {
                        button.touchSound = sound;
                    }
                    // The handler gets its own copy of the action, as the layout record it came
                    // from is only a temporary.
                    button.clickHandler = [action, weakBench](ButtonLayer&) {
                        if (auto owner = weakBench.lock()) {
                            action(*owner);
                        }
                    };
                })};
}

}  // namespace

std::shared_ptr<DressBench> createDressBench(const std::vector<DressTypeIcon>& typeIconData,
                                             const DressBenchBackground& bgData) {
    ButtonLayer::defaultTouchSound = kDressBenchSound;
    auto bench = DressBench::create();
    std::weak_ptr<DressBench> weakBench = bench;

    bench->layout({
        {.cls = layoutClass<SpriteLayer>,
         .image = bgData.benchPath + G::iOSValue2<std::string>("i4i5.png", "ipad.png"),
         .x = bgData.x,
         .y = bgData.y,
         .z = kPictureZ,
         .tag = DressBench::kPictureTag,
         .touch = -1},
    });

    addStrip(*bench, kItemStripPlace, DressBench::kItemStripTag);
    auto categories = addStrip(*bench, kCategoryStripPlace, DressBench::kCategoryStripTag);
    addCategories(*bench, *categories, typeIconData);
    // Comes after addCategories(), which makes the frames. It only marks the first category:
    // popHandler is not called, so filling the item strip is left to the scene.
    bench->showSelection(1);

    bench->layout({
        benchButton(
            kCameraImage, kCameraPlace, DressBench::kCameraTag,
            [](DressBench& b) { b.savePictureHandler(); }, kCameraSound, weakBench),
        benchButton(
            kMapImage, kMapPlace, DressBench::kMapTag, [](DressBench& b) { b.mapHandler(); },
            nullptr, weakBench),
        benchButton(
            kNextImage, kNextPlace, DressBench::kNextTag,
            [leadsOn = bgData.showNextButton](DressBench& b) {
                // Which hook is used is fixed at build time; what that hook does is looked up at
                // the tap.
                if (leadsOn) {
                    b.nextSceneHandler();
                } else {
                    b.directGoMap();
                }
            },
            nullptr, weakBench),
    });

    // Leaves the default empty, whatever it was before the build, so buttons made later do not
    // take over the bench's sound.
    ButtonLayer::defaultTouchSound.clear();
    engine::log("dress bench: %zu categories, next %s", typeIconData.size(),
                bgData.showNextButton ? "leads on" : "goes to the map");
    return bench;
}

}  // namespace config_bench
