/*
 * Draws the screen of a simulated ad and passes the player's button press back to DesktopSdk. Show
 * builds the object tree once, keeps it in gOverlay and later only reactivates it. Update reads
 * the ad state from the SDK, refreshes the texts and the bar, and hides the object when no ad is
 * running. Press ends the current ad and hides the overlay at once; the SDK's AfterUpdate brings
 * it back through Show when another ad starts.
 */
#include "platform/native/DesktopAdOverlay.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/native/DesktopSdk.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

KL_REGISTER(DesktopAdOverlay, MonoBehaviour) {}

namespace {

constexpr int kUiLayer = 5;
constexpr const char* kIcons = "Textures/Icons/UI/";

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

// Both anchors sit at the middle of the parent, so positions are offsets from there and sizes are
// absolute.
GameObject* Element(Transform* parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return go;
}

Image* Picture(Transform* parent, const char* name, const char* icon, Vector2 position, Vector2 size) {
    auto* image = Element(parent, name, position, size)->AddComponent<Image>();
    image->sprite = Resources::Load<Texture>(std::string(kIcons) + icon);
    // Pictures and labels let touches through, so they cannot block the button.
    image->raycastTarget = false;
    return image;
}

Text* Label(Transform* parent, const char* name, Vector2 position, Vector2 size, int fontSize) {
    auto* text = Element(parent, name, position, size)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->bold = true;
    text->outlineWidth = 2;
    return text;
}

// The card's words in the player's language: Chinese, Japanese, or English for every other.
struct Words {
    const char* videoTitle;
    const char* adTitle;
    const char* videoBody;
    const char* adBody;
    // A format string: the {} takes the whole seconds left.
    const char* seconds;
    const char* skip;
    const char* close;
};

// The tables are function statics, built once, so the returned reference stays valid.
const Words& WordsFor(SystemLanguage language) {
    static const Words kEnglish{"REWARDED VIDEO",
                                "ADVERTISEMENT",
                                "A rewarded video would play here.",
                                "An ad would play here.",
                                "{} s",
                                "SKIP (NO REWARD)",
                                "CLOSE"};
    static const Words kChinese{
        "奖励视频",       "广告", "这里会播放一段奖励视频。", "这里会播放一段广告。", "{} 秒",
        "跳过（无奖励）", "关闭"};
    static const Words kJapanese{"リワード動画",
                                 "広告",
                                 "ここでリワード動画が再生されます。",
                                 "ここで広告が再生されます。",
                                 "{} 秒",
                                 "スキップ（報酬なし）",
                                 "閉じる"};
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return kChinese;
    case SystemLanguage::Japanese:
        return kJapanese;
    default:
        return kEnglish;
    }
}

} // namespace

DesktopAdOverlay* DesktopAdOverlay::Current() {
    return gOverlay.Get();
}

// A card in the panels' look over a dark cover: the kind of ad, a play badge, what would play
// here, the seconds left over a filling bar, and the skip or close button.
DesktopAdOverlay* DesktopAdOverlay::Show() {
    if (DesktopAdOverlay* o = gOverlay.Get()) {
        o->gameObject()->SetActive(true);
        return o;
    }
    GameObject* root = GameObject::Create("AdOverlay");
    Object::DontDestroyOnLoad(root);
    // Anchors from 0 to 1 with no extra size stretch the cover over its whole parent area.
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    root->AddComponent<Image>()->color = Color(0.03f, 0.04f, 0.08f, 0.94f);
    auto* overlay = root->AddComponent<DesktopAdOverlay>();
    Transform* card = Picture(root->transform(), "Card", "Panel_Dark", {0, 30}, {440, 520})->transform();
    overlay->title = Label(card, "Title", {0, 210}, {400, 60}, 34);
    overlay->title->color = Color(1, 0.85f, 0.2f, 1);
    Picture(card, "Play", "Icon_Video", {0, 115}, {128, 128});
    overlay->body = Label(card, "Body", {0, 25}, {380, 80}, 24);
    overlay->countdown = Label(card, "Countdown", {0, -35}, {200, 40}, 26);
    Picture(card, "Bar", "Bar_Frame", {0, -75}, {340, 34});
    // Shares the frame's position but is smaller, 326 by 22 in 340 by 34, which leaves a margin of
    // 7 at the sides and 6 above and below.
    overlay->bar = Picture(card, "Fill", "Bar_Fill", {0, -75}, {326, 22});
    overlay->bar->type = ImageType::Filled;
    overlay->bar->fillMethod = FillMethod::Horizontal;

    // A child of the cover, not of the card. The card sits 30 up, so -140 here equals -170 in the
    // card's own coordinates.
    GameObject* buttonObject = Element(root->transform(), "Button", {0, -140}, {300, 100});
    auto* face = buttonObject->AddComponent<Image>();
    face->sprite = Resources::Load<Texture>(kIcons + std::string("Btn_Blue"));
    overlay->button = buttonObject->AddComponent<Button>();
    // Looks the overlay up at click time instead of capturing a pointer, so a click after it is
    // gone does nothing.
    overlay->button->onClick.Subscribe([] {
        if (DesktopAdOverlay* o = gOverlay.Get()) o->Press();
    });
    overlay->buttonLabel = Label(buttonObject->transform(), "Label", {0, 4}, {270, 70}, 24);
    gOverlay = overlay;
    // Fills in the texts and the bar now, so a new overlay does not wait for its first frame
    // update to have content.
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
    const Words& w = WordsFor(Application::systemLanguage());
    // One of the flags is true here, so sdk is not null. The value can be negative when
    // SetSettings shortens a running ad below the time already played.
    float left = std::max(0.0f, sdk->AdSecondsLeft());
    // The largest time left seen since the last reset counts as the full length of the ad. With 5
    // s first shown and 2 s left, the bar is filled to 1 - 2/5 = 0.6.
    if (mShownSeconds <= 0 || left > mShownSeconds) mShownSeconds = left;
    if (title) title->text = video ? w.videoTitle : w.adTitle;
    if (body) body->text = video ? w.videoBody : w.adBody;
    // Rounded up, so 2.1 s counts as 3 and zero appears only when no time is left. The format is
    // chosen at run time, which fmt accepts only through fmt::runtime.
    if (countdown) countdown->text = fmt::format(fmt::runtime(w.seconds), std::ceil(left));
    if (bar) bar->SetFillAmount(mShownSeconds > 0 ? 1.0f - left / mShownSeconds : 1.0f);
    if (buttonLabel) buttonLabel->text = video ? w.skip : w.close;
}

void DesktopAdOverlay::Press() {
    DesktopSdk* sdk = DesktopSdk::Get();
    if (!sdk) return;
    if (sdk->IsVideoPlaying()) {
        sdk->SkipVideo();
    } else {
        sdk->FinishInterstitial();
    }
    // Makes the next ad measure its own length from its first reading.
    mShownSeconds = 0;
    gameObject()->SetActive(false);
}
