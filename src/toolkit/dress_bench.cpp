#include "toolkit/dress_bench.h"

std::shared_ptr<DressBench> DressBench::create() {
    return std::make_shared<DressBench>();
}
