/*
 * Joins a level name and the number picked for the device class into a background path, such as
 * "backgrounds/LV1-3.png".
 */
#include "care/common/care_record.h"
#include "core/value_pickers.h"

namespace care {

std::string backgroundFor(const std::string& level) {
    return "backgrounds/" + level + "-" + std::to_string(G::pick<int>({3, 2, 1})) + ".png";
}

}  // namespace care
