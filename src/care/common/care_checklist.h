#pragma once

// The checklist as every care level has it: its button at the lower right with the done flash
// beside it, the tick picture and the card's close button. A level gives its button and card
// pictures and where its five ticks stand on the card.
//
//   .checkListData = care::careCheckList("Checklist/girl-2.png", "Checklist/girl.png",
//                                        {{189, 438}, {189, 216}, {205, 33}, {402, 332},
//                                         {402, 154}}),

#include <string>
#include <vector>

#include "engine/math.h"
#include "toolkit/checklist_data.h"

namespace care {

// Picks the device-class places, so call it while the record is built.
CheckListData careCheckList(std::string button, std::string card, std::vector<engine::Vec2> ticks);

}  // namespace care
