#pragma once

// A level record is built once, the first time it is asked for, with the values of the device
// class then in use. The class is fixed for the life of the app; tests that switch classes get
// one record per class. Care and dress-up records alike:
//
//   const CareRecord& config_treatment_data1() {
//       static RecordCache<CareRecord> cache;
//       return cache.get(buildRecord);
//   }

#include <array>
#include <cstddef>
#include <optional>

#include "core/value_pickers.h"

template <class Record>
class RecordCache {
  public:
    template <class Build>
    const Record& get(Build&& build) {
        auto& slot = _byClass[static_cast<std::size_t>(G::pick<int>({0, 1, 2}))];
        if (!slot) {
            slot.emplace(build());
        }
        return *slot;
    }

  private:
    std::array<std::optional<Record>, 3> _byClass;
};
