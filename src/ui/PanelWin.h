#pragma once
#include "ui/BasePanel.h"

class PanelWin : public BasePanel {
public:
};
