#pragma once

// A level record is built once, the first time it is asked for, with the values of the device
// class then in use. The class is fixed for the life of the app; tests that switch classes get
// one record per class.
//
//   const TreatmentRecord& config_treatment_data1() {
//       static care::RecordCache cache;
//       return cache.get(buildRecord);
//   }

#include <array>
#include <optional>

#include "care/common/care_record.h"
#include "core/value_pickers.h"

namespace care {

class RecordCache {
  public:
    template <class Build>
    const TreatmentRecord& get(Build&& build) {
        auto& slot = _byClass[static_cast<std::size_t>(G::pick<int>({0, 1, 2}))];
        if (!slot) {
            slot.emplace(build());
        }
        return *slot;
    }

  private:
    std::array<std::optional<TreatmentRecord>, 3> _byClass;
};

}  // namespace care
