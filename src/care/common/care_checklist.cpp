/*
 * Builds the checklist record of a care level from its two pictures and a task-to-slot list,
 * choosing the button and flash coordinates with G::pick.
 */
#include "care/common/care_checklist.h"
#include "core/value_pickers.h"

#include <utility>

namespace care {

CheckListData careCheckList(std::string button, std::string card, std::array<int, 5> slotOfTask) {
    std::vector<engine::Vec2> ticks;
    for (const int slot : slotOfTask) {
        // Slots count from 1 and the array from 0, so a slot has to be 1 to 5. With {1, 2, 3, 5,
        // 4}, task 4 reads kTickSlots[4], which is (402, 154).
        ticks.push_back(kTickSlots[static_cast<size_t>(slot - 1)]);
    }
    return {
        .test = false,
        .btn = {.image = std::move(button),
                .x = G::pick<float>({500, 500, 620}),
                .y = G::pick<float>({30, 80, 40})},
        .doneOne = {.image = "Checklist/bk-1.png",
                    .x = G::pick<float>({563, 563, 683}),
                    .y = G::pick<float>({83, 133, 93})},
        .popup = {.bgImage = std::move(card),
                  .checkImage = "Checklist/bk-2.png",
                  .closeImage = "menu/close-small.png",
                  .closeX = 5,
                  .closeY = 630,
                  .checkXY = std::move(ticks)},
    };
}

}  // namespace care
