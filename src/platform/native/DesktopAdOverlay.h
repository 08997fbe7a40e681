#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Text;
class Button;
class Image;

// The full-screen screen of a simulated ad on the desktop and in the browser: a dark cover over
// the whole game (it takes every touch, so the game below sees none) with a card in the panels'
// look, in Chinese, English or Japanese: the kind of ad, that a video would play here, the
// seconds left over a filling bar, and a button that skips a rewarded video (no reward) or
// closes an interstitial. Made by the SDK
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
    Ref<Text> body;
    Ref<Text> countdown;
    Ref<Image> bar;
    Ref<Button> button;
    Ref<Text> buttonLabel;

private:
    float mShownSeconds = 0; // the ad's length as first shown, for the bar
};
