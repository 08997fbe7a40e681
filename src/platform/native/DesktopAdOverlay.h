#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Text;
class Button;

// The full-screen screen of a simulated ad on the desktop: a dark cover over the whole game
// (it takes every touch, so the game below sees none), the kind of ad, the seconds left and a
// button that skips a rewarded video (no reward) or closes an interstitial. Made by the SDK
// stand-in when an ad starts; hides itself when no ad is on screen.
class DesktopAdOverlay : public MonoBehaviour {
public:
    static constexpr int SORTING_ORDER = 32000;

    // The overlay object, made on first use (persistent, interface layer).
    static DesktopAdOverlay* Show();
    static DesktopAdOverlay* Current();

    void Update() override;
    // What the player presses: skip the video or close the interstitial.
    void Press();

    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Button> button;
    Ref<Text> buttonLabel;
};
