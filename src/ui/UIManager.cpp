#include "ui/UIManager.h"

#include "platform/core/Reflect.h"

KL_REGISTER(UIManager, MonoBehaviour) {}

bool UIManager::IsTouchUI() const { return false; }
