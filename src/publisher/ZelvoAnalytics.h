#pragma once
#include "framework/Singleton.h"

class ZelvoAnalytics : public Singleton<ZelvoAnalytics> {
public:
    void Init();
};
