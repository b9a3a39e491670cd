#include "care/common/care_record.h"

#include "care/common/device_value.h"

namespace care {

std::string backgroundFor(const std::string& level) {
    return "backgrounds/" + level + "-" + std::to_string(pick<int>({3, 2, 1})) + ".png";
}

}  // namespace care
