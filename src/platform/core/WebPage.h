#pragma once
#include <string>

// The page around the browser build, reached from the engine's own modules (storage, the
// address opener, the window); on the desktop there is no page and every call does nothing.
// The page's side of each call is kickline.pre.js (scripts/web/).
class WebPage {
public:
    // True in the browser build.
    static bool Present();
    // Hands the data folder's changed files to the browser's storage (IndexedDB) now; the page
    // merges calls that come while one is under way. Called after every completed write.
    static void PersistFiles();
    // Opens an http(s) address in a new tab, without giving that tab a handle on the game.
    static bool OpenUrl(const std::string& url);
    // The browser's safe-area insets (env(safe-area-inset-*)) in drawable pixels; false when the
    // page reports none.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    static bool SafeAreaInsets(Insets& out);
};
