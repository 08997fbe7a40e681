#pragma once
#include "platform/core/Vector2.h"

// The pointer as the event system reports it to a handler, in screen pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
};

// Implemented by components that take pointer events (the controls). The event system sends
// a press to the first handler on the front-most hit element or its parents, then the drags and
// the release to that same handler, and a click when the release is over it again.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Keyboard focus (text inputs): gained by a click, lost when another element is pressed.
    virtual bool TakesFocus() const { return false; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};
