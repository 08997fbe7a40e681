#include "ui/PanelGame.h"

#include "platform/core/Reflect.h"

KL_REGISTER(PanelGame, BasePanel) {}

void PanelGame::StartGame() {}

void PanelGame::ShowCross(bool) {}

void PanelGame::SetCrossLocked(bool) {}

void PanelGame::ArrowTargetEnemy(bool, float, float) {}

void PanelGame::HitBlink() {}
