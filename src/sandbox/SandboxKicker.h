#pragma once
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Button;
class Slider;

// The engine sandbox's hands: a press on a body (not on the interface) kicks it away from the
// camera, a rag-doll hit goes limp first; the button blasts everything from the room's centre
// and the slider sets the time scale.
class SandboxKicker : public MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float KickImpulse = 12;
    float BlastForce = 18;
    float BlastRadius = 8;
    Ref<Button> BlastButton;
    Ref<Slider> TimeSlider;

private:
    void Kick();
    void Blast();
    static void GoLimp(Transform* root);

    Event<>::Handle mBlastSub = 0;
    Event<float>::Handle mSliderSub = 0;
};
