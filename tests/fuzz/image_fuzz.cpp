// PNG and JPEG pictures (and whatever else arrives as one).

#include <span>

#include "engine/image_io.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    if (auto image = engine::decodeImage(std::span<const std::uint8_t>(data, size), "fuzz.png")) {
        (void)image->alphaAt(image->width / 2, image->height / 2);
    }
    return 0;
}
