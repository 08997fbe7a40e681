/*
 * Turns presses, a button and a slider into physics actions for trying out the engine. Update
 * filters presses and hands the rest to Kick, which finds the body under the pointer by a ray;
 * Blast pushes the bodies of the whole active scene. Both release kinematic bodies before adding
 * force, since a kinematic body does not respond to forces. Start keeps the event handles that
 * OnDestroy needs to unsubscribe.
 */
#include "sandbox/SandboxKicker.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"

KL_REGISTER(SandboxKicker, MonoBehaviour) {
    // Each strength has a minimum of 0; a negative KickImpulse would pull the body towards the
    // camera.
    t.Field("KickImpulse", &SandboxKicker::KickImpulse)
        .Min(0)
        .Field("BlastForce", &SandboxKicker::BlastForce)
        .Min(0)
        .Field("BlastRadius", &SandboxKicker::BlastRadius)
        .Min(0)
        .Field("BlastButton", &SandboxKicker::BlastButton)
        .Field("TimeSlider", &SandboxKicker::TimeSlider);
}

void SandboxKicker::Start() {
    if (BlastButton) mBlastSub = BlastButton->onClick.Subscribe([this] { Blast(); });
    if (TimeSlider) mSliderSub = TimeSlider->onValueChanged.Subscribe([](float v) { Time::timeScale = v; });
}

void SandboxKicker::OnDestroy() {
    // The handler captures this, so it must be gone before the object is; the button may outlive
    // the kicker.
    if (BlastButton) BlastButton->onClick.Unsubscribe(mBlastSub);
    if (TimeSlider) TimeSlider->onValueChanged.Unsubscribe(mSliderSub);
}

void SandboxKicker::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    Vector3 p = Input::mousePosition();
    EventSystem* events = EventSystem::current();
    // A press over the interface stops here, so that clicking the blast button or dragging the
    // slider does not also kick what lies behind it.
    if (events && !events->RaycastAll({p.x, p.y}).empty()) return;
    Kick();
}

void SandboxKicker::Kick() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    uint32_t mask = LayerMask::GetMask({"LAYER_KICKABLE", "LAYER_ROLE"});
    // Reaches 100 units and sees just the two layers; a collider without a rigidbody is ignored.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, 100, mask) || !hit.rigidbody) return;
    // The whole hierarchy is released from its root, not just the limb that was hit; otherwise the
    // other parts would stay fixed in their pose.
    if (hit.rigidbody->isKinematic()) GoLimp(hit.rigidbody->transform()->root());
    // Along the view, tilted up a little, as a kick leaves the foot.
    Vector3 dir = (ray.direction + Vector3::up() * 0.2f).normalized();
    // The direction has length 1, so the tilt does not add strength: a level view (0, 0, 1)
    // becomes about (0, 0.196, 0.981), and an impulse of 12 gives 2.35 up and 11.77 forward.
    // Applied at the hit point, an off-centre kick also spins the body.
    hit.rigidbody->AddForceAtPosition(dir * KickImpulse, hit.point, ForceMode::Impulse);
}

void SandboxKicker::Blast() {
    Vector3 centre = transform()->position();
    for (GameObject* root : Engine::Get().ActiveScene().GetRootGameObjects()) {
        for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) {
            // Done for each body found, whatever its distance from the centre, so bodies beyond
            // BlastRadius are released too.
            if (rb->isKinematic()) rb->SetIsKinematic(false);
            rb->AddExplosionForce(BlastForce, centre, BlastRadius, 1.0f, ForceMode::Impulse);
        }
    }
}

void SandboxKicker::GoLimp(Transform* root) {
    for (Rigidbody* rb : root->gameObject()->GetComponentsInChildren<Rigidbody>())
        rb->SetIsKinematic(false);
}
