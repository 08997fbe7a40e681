/*
 * Builds the ad screen once from code and keeps it in gOverlay, switching it on and off instead of
 * rebuilding it. Show creates or reactivates it, and Update copies the ad state from DesktopSdk
 * into the texts each time it runs, hiding the object when no ad is on. Press reports the player's
 * choice back to DesktopSdk, which alone decides the outcome.
 */
#include "platform/native/DesktopAdOverlay.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/native/DesktopSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

KL_REGISTER(DesktopAdOverlay, MonoBehaviour) {}

namespace {

constexpr int kUiLayer = 5;

Ref<DesktopAdOverlay> gOverlay;

RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    go->layer = kUiLayer;
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Text* Label(Transform* parent, const char* name, Vector2 position, Vector2 size, int fontSize) {
    GameObject* go = GameObject::Create(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    // The button's label lies over the button, so it must not catch the press itself.
    text->raycastTarget = false;
    return text;
}

} // namespace

DesktopAdOverlay* DesktopAdOverlay::Current() {
    return gOverlay.Get();
}

DesktopAdOverlay* DesktopAdOverlay::Show() {
    if (DesktopAdOverlay* o = gOverlay.Get()) {
        o->gameObject()->SetActive(true);
        return o;
    }
    GameObject* root = GameObject::Create("AdOverlay");
    Object::DontDestroyOnLoad(root);
    // Anchors at opposite corners with a zero size delta stretch the cover over its whole area.
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    root->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.94f);
    auto* overlay = root->AddComponent<DesktopAdOverlay>();
    overlay->title = Label(root->transform(), "Title", {0, 120}, {480, 80}, 40);
    overlay->countdown = Label(root->transform(), "Countdown", {0, 20}, {480, 60}, 28);

    GameObject* buttonObject = GameObject::Create("Button", root->transform());
    Place(buttonObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {240, 72});
    buttonObject->AddComponent<Image>()->color = Color(0.9f, 0.9f, 0.9f, 1);
    overlay->button = buttonObject->AddComponent<Button>();
    // The handler looks the overlay up when pressed, so it holds no raw pointer to it.
    overlay->button->onClick.Subscribe([] {
        if (DesktopAdOverlay* o = gOverlay.Get()) o->Press();
    });
    overlay->buttonLabel = Label(buttonObject->transform(), "Label", {0, 0}, {240, 72}, 28);
    overlay->buttonLabel->color = Color(0.1f, 0.1f, 0.1f, 1);
    gOverlay = overlay;
    // Fills the texts at once instead of leaving them blank until the next Update.
    overlay->Update();
    return overlay;
}

void DesktopAdOverlay::Update() {
    DesktopSdk* sdk = DesktopSdk::Get();
    bool video = sdk && sdk->IsVideoPlaying();
    bool interstitial = sdk && sdk->IsInterstitialShowing();
    if (!video && !interstitial) {
        gameObject()->SetActive(false);
        return;
    }
    // Past the return above an ad was seen, so sdk is not null. The time left can drop below 0
    // when SetSettings shortens a running ad, hence the floor.
    float left = std::max(0.0f, sdk->AdSecondsLeft());
    if (title) title->text = video ? "Rewarded video" : "Advertisement";
    // Rounded up, so 4.2 seconds left reads "5 s" and 0 appears only when the time is used up.
    if (countdown) countdown->text = fmt::format("{:.0f} s", std::ceil(left));
    if (buttonLabel) buttonLabel->text = video ? "Skip (no reward)" : "Close";
}

void DesktopAdOverlay::Press() {
    DesktopSdk* sdk = DesktopSdk::Get();
    if (!sdk) return;
    if (sdk->IsVideoPlaying()) {
        sdk->SkipVideo();
    } else {
        // Does nothing if the interstitial has already ended by itself.
        sdk->FinishInterstitial();
    }
    gameObject()->SetActive(false);
}
