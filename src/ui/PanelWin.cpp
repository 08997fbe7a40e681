#include "ui/PanelWin.h"

#include "platform/core/Reflect.h"

KL_REGISTER(PanelWin, BasePanel) {}
