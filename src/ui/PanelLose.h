#pragma once
#include "ui/BasePanel.h"

class PanelLose : public BasePanel {
public:
};
