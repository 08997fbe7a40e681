#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/Selectable.h"

// A pressable control: onClick is raised when a press is released over it while interactable,
// then the calls set in data run in order. A call naming a method no component of its target
// has is reported once, when the button wakes.
class Button : public Selectable {
public:
    Event<> onClick;
    std::vector<ButtonCall> onClickCalls;

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;
};
