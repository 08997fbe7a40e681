/*
 * Gives the canvas's controls their tap sound once, at initialization, and answers whether the
 * pointer is over the interface.
 */
#include "ui/UIManager.h"

#include "audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

KL_REGISTER(UIManager, MonoBehaviour) {}

namespace {

void PlayTap() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::UI_Tap, 1);
}

} // namespace

// Every button and switch of every panel answers a press with a tap.
void UIManager::Initialize() {
    // Inactive objects are included, so panels still closed now will also sound when opened later.
    for (Button* b : gameObject()->GetComponentsInChildren<Button>(true))
        b->onClick.Subscribe(PlayTap);
    for (Toggle* t : gameObject()->GetComponentsInChildren<Toggle>(true))
        t->onValueChanged.Subscribe([](bool) { PlayTap(); });
}

bool UIManager::IsTouchUI() const {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    Vector3 m = Input::mousePosition();
    RaycastResult hit;
    // Only the front-most hit counts: an element on another layer covering a button gives false.
    return es->RaycastFirst({m.x, m.y}, hit) && hit.layer == LayerMask::NameToLayer("UI");
}
