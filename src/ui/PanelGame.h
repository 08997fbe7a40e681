#pragma once
#include "ui/BasePanel.h"

class PanelGame : public BasePanel {
public:
    void StartGame();
};
