/*
 * Tells whether the pointer is over the interface from the first raycast hit alone, so a front
 * element on another layer gives false even with interface behind it.
 */
#include "ui/UIManager.h"

#include "platform/core/Input.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventSystem.h"

KL_REGISTER(UIManager, MonoBehaviour) {}

bool UIManager::IsTouchUI() const {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    Vector3 m = Input::mousePosition();
    RaycastResult hit;
    return es->RaycastFirst({m.x, m.y}, hit) && hit.layer == LayerMask::NameToLayer("UI");
}
