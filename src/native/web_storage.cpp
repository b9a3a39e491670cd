#include "native/web_storage.h"

#include <emscripten.h>

namespace native {

void syncWritableToBrowserStorage() {
    // One sync at a time; a flush during a sync asks for one more after it.
    EM_ASM({
        if (!Module.safariStorage) {
            return;
        }
        Module.safariStorage.sync();
    });
}

}  // namespace native
