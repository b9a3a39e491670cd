#pragma once

// The checklist as every care level has it: its button at the lower right with the done flash
// beside it, the tick picture and the card's close button. A level gives its button and card
// pictures and where its five ticks stand on the card.
//
//   .checkListData = care::careCheckList("Checklist/girl-2.png", "Checklist/girl.png"),
//   .checkListData = care::careCheckList("Checklist/zebra-2.png", "Checklist/zebra.png",
//                                        {1, 2, 3, 5, 4}),   // task 4 ticks the fifth slot

#include <array>
#include <string>
#include <vector>

#include "engine/math.h"
#include "toolkit/checklist_data.h"

namespace care {

// The five tick slots on every care checklist card, lower-left corners inside the card.
inline constexpr std::array<engine::Vec2, 5> kTickSlots{
    {{189, 438}, {189, 216}, {205, 33}, {402, 332}, {402, 154}}};

// `slotOfTask[n - 1]` is the slot (1 to 5) that task n ticks. Picks the device-class places,
// so call it while the record is built.
CheckListData careCheckList(std::string button, std::string card,
                            std::array<int, 5> slotOfTask = {1, 2, 3, 4, 5});

}  // namespace care
