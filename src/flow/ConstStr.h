/*
 * Holds the shared path and tag strings as plain C strings, so compare their contents, not their
 * pointers.
 */
#pragma once

// Resource path prefixes.
struct ConstStr {
    static constexpr const char* PATH_LEG_ICON = "Textures/Icons/SkinIcons/";
    static constexpr const char* PATH_LEG_PROGRESS = "Textures/Icons/ProgressIcons/";
    static constexpr const char* PATH_BOSS_ICON = "Textures/Icons/BossIcons/";
    static constexpr const char* PATH_HANDS = "Prefabs/Hands/";
    static constexpr const char* PATH_FX = "Prefabs/FX/";
    static constexpr const char* PATH_LEVELS = "Prefabs/Levels/";
    // A complete path, unlike the prefixes above that end in a slash and need a name appended.
    static constexpr const char* PATH_PLAYER = "Prefabs/Player";
    static constexpr const char* KICKABLE_TAG = "Kickable";
    static constexpr const char* UNKICKABLE_TAG = "Untagged";
    static constexpr const char* PLAYER_TAG = "Player";
};
