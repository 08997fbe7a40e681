#include "ui/PanelGame.h"

#include "platform/core/Reflect.h"

KL_REGISTER(PanelGame, BasePanel) {}

void PanelGame::StartGame() {}

void PanelGame::UpdateEnemyCount(int, bool) {}

void PanelGame::TakeBoss() {}
