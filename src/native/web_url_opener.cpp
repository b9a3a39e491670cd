#include <emscripten.h>

#include "engine/log.h"
#include "native/url_opener.h"

namespace native {

bool openInNewTab(const std::string& url) {
    // With "noopener" the browser hands back no window, so a blocked pop-up cannot be told
    // from an opened one; the page stays where it is either way.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    engine::log("openURL: %s", url.c_str());
    return true;
}

}  // namespace native
