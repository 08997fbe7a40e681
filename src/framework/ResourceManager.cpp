/*
 * Registers the resource cache component with the type registry, without fields.
 */
#include "framework/ResourceManager.h"

#include "platform/core/Reflect.h"

KL_REGISTER(ResourceManager, MonoBehaviour) {}
