/*
 * Holds the text of an input and keeps the text component and placeholder in step with it.
 * Keyboard edits build a new string and pass it to SetText, which refreshes both before it raises
 * onValueChanged. Focus belongs to the event system; the flag here follows OnSelect and
 * OnDeselect.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Reflect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Utf8.h"

KL_REGISTER(InputField, Selectable) {
    t.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Min(0)
        .Property("text", &InputField::text, &InputField::SetDataText);
}

void InputField::SetText(const std::string& text) {
    // Typed input that adds nothing, such as control characters alone, ends here without an event.
    if (text == mText) return;
    SetTextWithoutNotify(text);
    onValueChanged.Invoke(mText);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    mText = text;
    Show();
}

void InputField::Type(const std::string& utf8) {
    std::string next = mText;
    size_t length = Utf8::Length(next);
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c < 0x20 || c == 0x7F) continue;
        // The limit stops additions but never shortens existing text: with limit 5, typing "xyz"
        // after "abcd" gives "abcdx".
        if (characterLimit > 0 && length >= static_cast<size_t>(characterLimit)) break;
        Utf8::Append(next, c);
        ++length;
    }
    SetText(next);
}

void InputField::Backspace() {
    std::string next = mText;
    Utf8::PopBack(next);
    SetText(next);
}

void InputField::Confirm() {
    if (EventSystem* es = EventSystem::current(); es && es->focused() == this) {
        es->SetFocus(nullptr); // ends the edit through OnDeselect
        return;
    }
    OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Text loaded from data is stored without touching the components, so it is put on show here.
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (EventSystem* es = EventSystem::current(); es && es->focused() == this) es->SetFocus(nullptr);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetFocus(this);
}

void InputField::OnSelect() {
    mFocused = true;
}

void InputField::OnDeselect() {
    if (!mFocused) return;
    // Cleared before the event, so a listener that confirms again finds the edit over and
    // onEndEdit is not raised twice.
    mFocused = false;
    onEndEdit.Invoke(mText);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->text = mText;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(mText.empty());
}
