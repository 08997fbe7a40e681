#pragma once
#include "ui/BasePanel.h"

class PanelMain : public BasePanel {
public:
};
