#pragma once
#include "ui/BasePanel.h"

class PanelGame : public BasePanel {
public:
    void StartGame();
    void ShowCross(bool pShow);
    void SetCrossLocked(bool pLocked);
    void ArrowTargetEnemy(bool pLocked, float pX, float pY);
    void HitBlink();
};
