#pragma once

// DressBench: the dress-up bench, a full-screen layer holding the bench picture, a strip of
// category buttons, a strip for the items of the chosen category, and the camera, map and next
// buttons. The builder (toolkit/dress_bench_builder.h) fills it; the dress-up scene fills the
// item strip and replaces the hooks, each of which does nothing until it is set.
//
//   auto bench = config_bench::createDressBench(level.typeIconData, level.bgData);
//   bench->popHandler = [](ButtonLayer& category) { ... category.getTag() - kItemTagBase ... };
//   bench->itemStrip()->container->addChild(icon, 10, DressBench::kItemTagBase + 1);
//   bench->lockFor(0.3f);                 // the whole bench ignores touches for 0.3 s

#include <functional>
#include <memory>
#include <string>

#include "toolkit/layer.h"
#include "toolkit/toolkit_tags.h"

class ButtonLayer;
class ScrollLayer;

// One clothing category of a dress-up level: its item icons, its garments and the character
// layer it dresses. Items are numbered from 1 to last - first + 1.
struct DressCategory {
    std::string iconFormat;     // item icon, "%d" is the item number
    int first = 1;              // first item number
    int last = 1;               // last item number
    std::string garmentFormat;  // garment picture, "%s" or "%d" is the item number
    int layerTag = 0;           // tag of the character layer the category dresses
    int count = 0;              // number of items (equal to `last`)
    bool removable = false;     // tapping the worn item again takes the garment off
    int initialItem = 1;        // the remembered item whenever the category is opened

    int itemCount() const { return last - first + 1; }
};

// A category button of the bench: its picture, the frame shown behind it while it is the chosen
// one, and its centre in the category strip.
struct DressTypeIcon {
    std::string image;
    std::string selectImage;
    float x = 0.0f;
    float y = 0.0f;
};

// The bench picture's folder and lower-left corner, and which next button the bench shows.
struct DressBenchBackground {
    std::string benchPath;   // "LV5/": the picture is "LV5/i4i5.png" or "LV5/ipad.png"
    std::string buttonPath;  // carried, not read
    float x = 0.0f;
    float y = 0.0f;
    bool showNextButton = false;  // true: next leads on (nextSceneHandler); false: directGoMap
};

class DressBench : public Layer {
  public:
    static constexpr int kPictureTag = toolkit_tag::benchPicture;
    static constexpr int kItemStripTag = toolkit_tag::dressItemStrip;
    static constexpr int kCategoryStripTag = toolkit_tag::dressCategoryStrip;
    // Category button n and item icon i carry tag kItemTagBase + n (+ i) in their strip.
    static constexpr int kItemTagBase = toolkit_tag::dressStripButtonBase;
    static constexpr int kCameraTag = toolkit_tag::dressCameraButton;
    static constexpr int kMapTag = toolkit_tag::dressMapButton;
    static constexpr int kNextTag = toolkit_tag::dressNextButton;
    // Selection frame n carries this tag plus n in the category strip's container.
    static constexpr int kSelectionTagBase = toolkit_tag::dressSelectionBase;

    static std::shared_ptr<DressBench> create();

    // A category button was tapped.
    std::function<void(ButtonLayer& item)> popHandler = [](ButtonLayer&) {};
    // The camera button.
    std::function<void()> savePictureHandler = [] {};
    // An item was put on: (bench, category number, item number).
    std::function<void(DressBench&, int, int)> itemSelectedCallBack = [](DressBench&, int, int) {};
    // Opens a category: (bench, its record, category number).
    std::function<void(DressBench&, const DressCategory&, int)> reloadItems =
        [](DressBench&, const DressCategory&, int) {};
    // The map button, the next button leading on, the next button going straight to the map.
    std::function<void()> mapHandler = [] {};
    std::function<void()> nextSceneHandler = [] {};
    std::function<void()> directGoMap = [] {};
    // A garment landed (true) or was taken off (false): (category number, flag).
    std::function<void(int, bool)> clickEndCall = [](int, bool) {};
    // Items put on since the last voice line (used by the level's own hook).
    int soundCount = 0;

    // The strips (null before the builder made them).
    std::shared_ptr<ScrollLayer> itemStrip() const;
    std::shared_ptr<ScrollLayer> categoryStrip() const;
    // Shows selection frame n alone.
    void showSelection(int category);
    // The number of the category whose frame shows (0: none).
    int selectedCategory() const;
    // The whole bench ignores touches for `seconds`; a later lock replaces a running one.
    void lockFor(float seconds);
    // Whether the bench takes touches now.
    bool isLocked() const { return !isTouchEnabled; }
};
