#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

// A one-line text input. A click gives it keyboard focus; typed text is appended (control
// characters dropped, at most characterLimit code points when above 0), backspace removes the
// last character, Enter (or Escape) confirms. Confirming, or losing focus to another press, raises
// onEndEdit with the text. textComponent shows the text; placeholder shows while it is empty.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return mText; }
    // Raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    void SetDataText(const std::string& text) { mText = text; }
    bool isFocused() const { return mFocused; }

    // Keyboard input while focused (the event system delivers it).
    void Type(const std::string& utf8);
    void Backspace();
    void Confirm();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;
    bool TakesFocus() const override { return IsInteractable(); }
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Show();
    std::string mText;
    bool mFocused = false;
};
