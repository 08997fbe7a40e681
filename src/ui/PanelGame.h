#pragma once
#include "ui/BasePanel.h"

class PanelGame : public BasePanel {
public:
    void StartGame();
    // The enemies left in the room; pIsLast marks the level's last room.
    void UpdateEnemyCount(int pEnemyCount, bool pIsLast);
    // Takes the boss badge down when a boss level is cleared.
    void TakeBoss();
};
