#include "care/common/care_checklist.h"

#include <utility>

#include "care/common/device_value.h"

namespace care {

CheckListData careCheckList(std::string button, std::string card, std::vector<engine::Vec2> ticks) {
    return {
        .test = false,
        .btn = {.image = std::move(button),
                .x = pick<float>({500, 500, 620}),
                .y = pick<float>({30, 80, 40})},
        .doneOne = {.image = "Checklist/bk-1.png",
                    .x = pick<float>({563, 563, 683}),
                    .y = pick<float>({83, 133, 93})},
        .popup = {.bgImage = std::move(card),
                  .checkImage = "Checklist/bk-2.png",
                  .closeImage = "menu/close-small.png",
                  .closeX = 5,
                  .closeY = 630,
                  .checkXY = std::move(ticks)},
    };
}

}  // namespace care
