/*
 * Registers a canvas with the running EventSystem while it is enabled, and answers its scale and
 * whether another canvas sits above it.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"

KL_REGISTER(Canvas, MonoBehaviour) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    float s = scaler->ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    // Callers get a positive scale even if the scaler yields zero or less.
    return s > 0 ? s : 1;
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, else the canvas would find itself.
    for (const GameObject* g = gameObject()->Parent(); g; g = g->Parent()) {
        if (g->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    if (EventSystem* es = EventSystem::current()) es->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (EventSystem* es = EventSystem::current()) es->RemoveCanvas(this);
}
