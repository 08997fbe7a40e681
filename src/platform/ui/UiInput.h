#pragma once
#include <string>
#include <vector>

// Keyboard input for the interface. The window layer feeds typed text (SDL text events, UTF-8)
// and editing keys between frames; the event system hands them to the focused text input in
// its next update and drops them when nothing has focus. Main thread.
class UiInput {
public:
    enum class Key { Backspace, Enter, Escape };
    static void FeedText(const std::string& utf8);
    static void FeedKey(Key key);
    // True while a text input has focus: the window layer may start the platform's text input
    // (on-screen keyboard, composition) while it is.
    static bool textInputWanted() { return sWanted; }

    // Event system side.
    struct Item {
        bool isKey;
        Key key;
        std::string text;
    };
    static std::vector<Item> Take();
    static void SetTextInputWanted(bool wanted) { sWanted = wanted; }
    static void Reset();

private:
    static inline std::vector<Item> sQueue;
    static inline bool sWanted = false;
};
