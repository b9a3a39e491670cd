#pragma once

// DressBench: the dress-up bench, a plain layer that the bench builder fills (the category and
// item strips, the camera, map and next buttons) and whose hooks the dress-up scene replaces.
// Every hook does nothing until it is set.
//
//   auto bench = DressBench::create();
//   bench->popHandler = [](ButtonLayer& category) { ... };
//   bench->reloadItems = [](DressBench& b, const std::any& record, int category) { ... };

#include <any>
#include <functional>
#include <memory>

#include "toolkit/layer.h"

class ButtonLayer;

class DressBench : public Layer {
  public:
    static std::shared_ptr<DressBench> create();

    // A category button was tapped.
    std::function<void(ButtonLayer& item)> popHandler = [](ButtonLayer&) {};
    // The camera button.
    std::function<void()> savePictureHandler = [] {};
    // An item was put on: (bench, category number, item number).
    std::function<void(DressBench&, int, int)> itemSeletedCallBack = [](DressBench&, int, int) {};
    // Opens a category: (bench, the category's record as the scene keeps it, category number).
    std::function<void(DressBench&, const std::any&, int)> reloadItems =
        [](DressBench&, const std::any&, int) {};
    // The map and next buttons.
    std::function<void()> mapHandler = [] {};
    std::function<void()> nextSceneHandler = [] {};
    std::function<void()> directGoMap = [] {};
    // A garment landed (true) or was taken off (false): (category number, flag).
    std::function<void(int, bool)> clickEndCall = [](int, bool) {};
    // Items put on since the last voice line (used by the level's own hook).
    int soundCount = 0;
};
