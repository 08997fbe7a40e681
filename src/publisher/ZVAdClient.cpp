#include "publisher/ZVAdClient.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"

KL_REGISTER(ZVAdClient, MonoBehaviour) {}

void ZVAdClient::InitSdk() { isInitSdk = true; }

void ZVAdClient::OnResultShow(bool pSuccess, int pLevel) {
    Debug::Log("OnResultShow success={} level={}", pSuccess, pLevel);
}

void ZVAdClient::FinishedPlayingMovieAd(const std::string& ret) { Debug::Log("FinishedPlayingMovieAd {}", ret); }
