// CCZ containers and the PVR textures inside, by the name and by the signature.

#include <span>

#include "engine/image_io.h"
#include "engine/pvr_ccz.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)engine::decodeImage(bytes, "fuzz.pvr.ccz");
    (void)engine::decodeImage(bytes, "fuzz.pvr");
    return 0;
}
