#include "ui/PanelMain.h"

#include "platform/core/Reflect.h"

KL_REGISTER(PanelMain, BasePanel) {}
