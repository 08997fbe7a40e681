/*
 * Drives the UI controls the way a player would: pointer presses and drags are scripted for coming
 * frames, typed text and keys are fed in, and frames are run so that the controls react. Each test
 * builds its elements on a shared test canvas in pixel coordinates, then checks the control's
 * state and the events it raised. Values set from code are covered as well, including the setters
 * that must stay silent.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTestCanvas.h"
#include "support/TestEngine.h"

class UiControlsTest : public EngineTest {
protected:
    void SetUp() override {
        // The canvas is made of game objects, so the engine set-up comes first.
        EngineTest::SetUp();
        canvas = MakeTestCanvas();
    }
    // A button of 100 x 50 pixels at (100, 100), counting its clicks.
    Button* MakeButton(const char* name = "Button") {
        GameObject* go = MakeElement(name, canvas, 100, 100, 100, 50);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.Subscribe([this] { ++clicks; });
        return b;
    }
    // Runs one frame more than the pointer is held, so that the release is handled before the
    // caller looks at the result.
    void Tap(Vector2 p, int hold = 1) {
        Input::ScriptTap(Time::frameCount, p, hold);
        Engine::Get().RunFrames(hold + 1);
    }
    GameObject* canvas = nullptr;
    int clicks = 0;
};

TEST_F(UiControlsTest, ButtonClicksWhenPressedAndReleasedOverIt) {
    Button* b = MakeButton();
    auto* image = b->GetComponent<Image>();
    Engine::Get().Frame();

    // Scripted by hand instead of through Tap, to look at the button while it is still held down.
    Input::ScriptTap(Time::frameCount, {150, 120}, 3);
    Engine::Get().Frame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(image->tint, b->pressedColor);
    EXPECT_EQ(clicks, 0);
    Engine::Get().RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, b->normalColor);

    Tap({50, 50}); // beside it
    EXPECT_EQ(clicks, 1);

    // Pressed over it, released elsewhere: no click.
    Input::Script(Time::frameCount, Input::Action::Down, {150, 120});
    // Down and up fall two frames apart, and (300, 300) is far outside the button, which ends at
    // (200, 150).
    Input::Script(Time::frameCount + 2, Input::Action::Up, {300, 300});
    Engine::Get().RunFrames(4);
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(false);
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, b->disabledColor);
}

TEST_F(UiControlsTest, OnlyTheFrontElementTakesThePress) {
    Button* b = MakeButton();
    GameObject* label = MakeElement("Label", b->gameObject(), 0, 0, 100, 50); // over the button, a child
    label->AddComponent<Image>();
    // It covers x from 100 to 130, so a tap at 110 meets the cover while one at 150 meets the
    // label.
    GameObject* cover = MakeElement("Cover", canvas, 100, 100, 30, 50); // in front of its left part
    cover->AddComponent<Image>();
    Engine::Get().Frame();

    Tap({150, 120}); // on the child: the press goes up to the button
    EXPECT_EQ(clicks, 1);
    Tap({110, 120}); // on the cover
    EXPECT_EQ(clicks, 1);
    cover->GetComponent<Image>()->raycastTarget = false;
    Tap({110, 120});
    EXPECT_EQ(clicks, 2);

    std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll({110, 120});
    ASSERT_EQ(hits.size(), 2u); // the cover no longer takes ray casts
    // Hits are ordered front to back: the child lies over its parent.
    EXPECT_EQ(hits[0].gameObject, label);
    EXPECT_EQ(hits[1].gameObject, b->gameObject());
}

TEST_F(UiControlsTest, HigherSortingOrderCanvasIsInFront) {
    MakeButton();
    GameObject* top = MakeTestCanvas(5);
    // Covers the whole area from 0 to 400, the button included.
    MakeElement("Popup", top, 0, 0, 400, 400)->AddComponent<Image>();
    Engine::Get().Frame();
    Tap({150, 120});
    EXPECT_EQ(clicks, 0);
    std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll({150, 120});
    // The ray cast lists the button behind the popup too, although the press went to the front
    // element alone.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].sortingOrder, 5);
    top->SetActive(false);
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, ButtonDestroyedByItsOwnClickIsSafe) {
    Button* b = MakeButton();
    // Subscribed after the fixture's counter, and the button is destroyed while its own click
    // event is being raised. The second tap then lands where nothing is left.
    b->onClick.Subscribe([b] { Object::Destroy(b->gameObject()); });
    Engine::Get().Frame();
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GameObject::Find("Canvas/Button"), nullptr);
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, SliderValueIsClampedAndSnapped) {
    Slider* s = MakeElement("Slider", canvas, 0, 0, 200, 20)->AddComponent<Slider>();
    s->minValue = 2;
    s->maxValue = 10;
    std::vector<float> raised;
    s->onValueChanged.Subscribe([&](float v) { raised.push_back(v); });
    struct Case {
        bool whole;
        float set, expect;
    };
    const Case cases[] = {{false, 3.6f, 3.6f}, {false, -5, 2},   {false, 12, 10}, {true, 3.6f, 4},
                          {true, 3.4f, 3},     {true, 9.5f, 10}, {true, NAN, 2},  {true, 1e9f, 10}};
    // The cases share one slider and run in order, with each result different from the one before,
    // which is why every case raises one event. Out-of-range values are clamped to 2 or 10, 9.5
    // snaps up to 10, and NaN becomes the minimum.
    for (const Case& c : cases) {
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expect) << c.set << (c.whole ? " whole" : "");
    }
    // Raised only for changes: 3.6, 2, 10, 4, 3, 10, 2, 10.
    EXPECT_EQ(raised.size(), 8u);
    // The slider already stands at 10, so setting it again is no change and raises nothing.
    s->SetValue(10);
    EXPECT_EQ(raised.size(), 8u);
    s->SetValueWithoutNotify(5);
    EXPECT_EQ(raised.size(), 8u);
    // The share of the range, not of the maximum: (5 - 2) / (10 - 2).
    EXPECT_FLOAT_EQ(s->normalizedValue(), 3.0f / 8.0f);
}

TEST_F(UiControlsTest, SliderFollowsTheDraggedPointerAndMovesItsFill) {
    GameObject* go = MakeElement("Slider", canvas, 100, 100, 200, 20);
    go->AddComponent<Image>();
    GameObject* area = MakeElement("FillArea", go, 0, 0, 200, 20);
    // Starts with no size of its own; the slider stretches it through its anchors.
    GameObject* fill = MakeElement("Fill", area, 0, 0, 0, 0);
    fill->AddComponent<Image>()->raycastTarget = false;
    auto* s = go->AddComponent<Slider>();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->maxValue = 4;
    s->wholeNumbers = true;
    float last = -1;
    s->onValueChanged.Subscribe([&](float v) { last = v; });
    Engine::Get().Frame();

    Input::ScriptDrag(Time::frameCount, {110, 110}, {245, 110}, 5);
    Engine::Get().RunFrames(8);
    // The drag ends at x = 245, 145 pixels into the slider: 145 / 200 * 4 = 2.9, which snaps to 3.
    EXPECT_EQ(s->value(), 3); // 145 / 200 of the way, snapped
    EXPECT_EQ(last, 3);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 0.75f);
    // The anchor at 3 / 4 of the 200-pixel area gives 150 pixels.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->ScreenRect().width, 150, 1e-3);

    // x = 50 lies left of the slider's edge at 100; the value stops at the minimum instead of
    // going negative.
    Input::ScriptDrag(Time::frameCount, {200, 110}, {50, 110}, 3); // past the left end
    Engine::Get().RunFrames(6);
    EXPECT_EQ(s->value(), 0);
}

TEST_F(UiControlsTest, ToggleFlipsAndShowsItsCheckMarkWhileOn) {
    GameObject* go = MakeElement("Toggle", canvas, 0, 0, 50, 50);
    go->AddComponent<Image>();
    GameObject* mark = MakeElement("Check", go, 10, 10, 30, 30);
    auto* check = mark->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> raised;
    t->onValueChanged.Subscribe([&](bool on) { raised.push_back(on); });
    Engine::Get().Frame();
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());

    // The point lies on the check mark as well, which still takes ray casts, so the press has to
    // reach the toggle through its child.
    Tap({25, 25});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    t->SetIsOn(true);
    // Only the tap raised an event: the silent setter turned the toggle on, and SetIsOn(true) then
    // found nothing to change.
    EXPECT_EQ(raised, std::vector<bool>{false});
}

TEST_F(UiControlsTest, InputFieldTakesTypingWhileFocused) {
    GameObject* go = MakeElement("Input", canvas, 0, 0, 200, 40);
    go->AddComponent<Image>();
    auto* label = MakeElement("Text", go, 0, 0, 200, 40)->AddComponent<Text>();
    label->raycastTarget = false;
    auto* field = go->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
    Engine::Get().Frame();

    UiInput::FeedText("ignored"); // nothing has focus yet
    Tap({20, 20});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(UiInput::textInputWanted());
    UiInput::FeedText("ab");
    UiInput::FeedText("日本語"); // one character over the limit
    UiInput::FeedKey(UiInput::Key::Backspace);
    Engine::Get().Frame();
    // The limit of 4 counts characters, not bytes: "ab" and three more make five, the last is
    // dropped, and Backspace removes the fourth.
    EXPECT_EQ(field->text(), "ab日");
    EXPECT_EQ(label->text, "ab日");

    UiInput::FeedKey(UiInput::Key::Enter);
    // Fed in the same frame as Enter, so input has to be handled in the order it came for this
    // letter to be ignored.
    UiInput::FeedText("x"); // after the edit ended
    Engine::Get().Frame();
    EXPECT_EQ(ended, std::vector<std::string>{"ab日"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "ab日");

    // Pressing somewhere else also ends the edit.
    Tap({20, 20});
    // Far outside the 200 x 40 field, with no element under the pointer.
    Tap({400, 400});
    // The second edit changed no text, yet its end is reported too.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_FALSE(UiInput::textInputWanted());
}
