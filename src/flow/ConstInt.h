#pragma once

// The physics layers of the game (the interface sits on layer 5).
struct ConstInt {
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_UI = 5;
    static constexpr int LAYER_ROLE = 8;
    static constexpr int LAYER_MAP = 9;
    static constexpr int LAYER_MAP_UNWALKABLE = 10;
    static constexpr int LAYER_WATER = 11;
    static constexpr int LAYER_KICKABLE = 12;
    static constexpr int LAYER_TRANSBEAM = 13;
};
