#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

// A pressable control: onClick is raised when a press is released over it while interactable.
class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
};
