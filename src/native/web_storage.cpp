#include "native/web_storage.h"

#include <emscripten.h>

namespace native {

void syncWritableToBrowserStorage() {
    // The page's pre-js (web_page/page.js) runs one sync at a time, and one more after it when
    // asked during one.
    EM_ASM({
        if (Module.safariStorage) {
            Module.safariStorage.sync();
        }
    });
}

}  // namespace native
