#include "ui/PanelLose.h"

#include "platform/core/Reflect.h"

KL_REGISTER(PanelLose, BasePanel) {}
