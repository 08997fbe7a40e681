#pragma once

// The drawable area in pixels; the window layer keeps it current. `safeArea*` is the part not
// covered by a notch or rounded corners (the whole screen on a desktop), from the bottom-left
// corner; `safeAreaReported` is true where the platform told it (a browser's safe-area insets).
struct Screen {
    static inline bool safeAreaReported = false;
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 96;
    static inline float safeAreaX = 0, safeAreaY = 0, safeAreaWidth = 0, safeAreaHeight = 0;
};
