#pragma once
#include <string>

#include "framework/Singleton.h"

class ZVAdClient : public Singleton<ZVAdClient> {
public:
    void InitSdk();
    void OnResultShow(bool pSuccess, int pLevel);
    void FinishedPlayingMovieAd(const std::string& ret);
    bool isInitSdk = false;
};
