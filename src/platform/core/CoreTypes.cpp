// Registers the engine's own component bases so data files and derived types can name them.
#include "platform/core/Reflect.h"

KL_REGISTER(Component, Reflected) {}
KL_REGISTER(Transform, Component) {}
KL_REGISTER(MonoBehaviour, Component) {
    t.Property("enabled", &MonoBehaviour::enabled, &MonoBehaviour::SetEnabled);
}
