/*
 * Registers friction as non-negative and bounciness within 0 to 1.
 */
#include "platform/physics/PhysicMaterial.h"

#include "platform/core/Reflect.h"

KL_REGISTER(PhysicMaterial, Reflected) {
    t.Field("friction", &PhysicMaterial::friction).Min(0);
    t.Field("bounciness", &PhysicMaterial::bounciness).Range(0, 1);
}
