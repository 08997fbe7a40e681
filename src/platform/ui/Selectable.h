#pragma once
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

// The base of the controls: an interactable switch and a target graphic (its own graphic by
// default) tinted normal, pressed or disabled.
class Selectable : public MonoBehaviour, public PointerHandler {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    bool IsInteractable() const { return mInteractable && isActiveAndEnabled(); }
    bool isPressed() const { return mPressed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void ApplyTint();

private:
    bool mInteractable = true;
    bool mPressed = false;
};
