#pragma once

// The creation record of a care level's checklist (`checkListData` of the level data).
//
//   CheckListData data{
//       .test = false,
//       .btn = {.image = "Checklist/zebra-2.png", .x = 540, .y = 820},
//       .doneOne = {.image = "Checklist/bk-1.png", .x = 320, .y = 480},
//       .popup = {.bgImage = "Checklist/zebra.png", .checkImage = "Checklist/bk-2.png",
//                 .closeImage = "menu/close-small.png", .closeX = 430, .closeY = 560,
//                 .checkXY = {{60, 400}, {60, 320}, {60, 240}, {60, 160}, {60, 80}}},
//   };

#include <string>
#include <vector>

#include "engine/math.h"

struct CheckListPicture {
    std::string image;
    float x = 0.0f;
    float y = 0.0f;
};

struct CheckListPanel {
    std::string bgImage;     // the panel
    std::string checkImage;  // one tick mark
    std::string closeImage;  // the close button
    // The close button's lower-left corner inside the panel.
    float closeX = 0.0f;
    float closeY = 0.0f;
    // One tick mark per item, lower-left corner inside the panel; item n is entry n (from 1).
    std::vector<engine::Vec2> checkXY;
};

struct CheckListData {
    // Every tick mark shows as soon as the panel opens.
    bool test = false;
    // The checklist button; x, y give its lower-left corner.
    CheckListPicture btn;
    // The done flash; x, y give its centre.
    CheckListPicture doneOne;
    CheckListPanel popup;
};
