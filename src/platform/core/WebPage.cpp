/*
 * Connects the engine to the web page around it: the Emscripten branch runs JavaScript in the
 * page, while the other branch answers false or does nothing. PersistFiles and SafeAreaInsets go
 * through hooks on Module and first check that the hook is there, so a page without them is
 * tolerated.
 */
#include "platform/core/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's JavaScript below is not C++: the formatter leaves it as written.
// clang-format off

bool WebPage::Present() {
    return true;
}

void WebPage::PersistFiles() {
    EM_ASM({
        if (Module.klPersist) Module.klPersist();
    });
}

bool WebPage::OpenUrl(const std::string& url) {
    return EM_ASM_INT(
               {
                   var w = window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
                   return w === null ? 0 : 1;
               },
               url.c_str()) != 0;
}

bool WebPage::SafeAreaInsets(Insets& out) {
    double v[4] = {};
    // HEAPF64 is indexed in 8-byte doubles, so the byte address of v is shifted right by 3:
    // address 80 becomes index 10.
    int known = EM_ASM_INT(
        {
            if (!Module.klSafeArea) return 0;
            var s = Module.klSafeArea();
            HEAPF64[($0 >> 3) + 0] = s.top;
            HEAPF64[($0 >> 3) + 1] = s.right;
            HEAPF64[($0 >> 3) + 2] = s.bottom;
            HEAPF64[($0 >> 3) + 3] = s.left;
            return 1;
        },
        v);
    if (!known) return false;
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
           static_cast<float>(v[3])};
    return true;
}
// clang-format on

#else

bool WebPage::Present() {
    return false;
}

void WebPage::PersistFiles() {}

bool WebPage::OpenUrl(const std::string&) {
    return false;
}

bool WebPage::SafeAreaInsets(Insets&) {
    return false;
}

#endif
