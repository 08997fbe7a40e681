/*
 * Decides when an interstitial may be shown, by elapsed game time and by counting calls against
 * remote thresholds. Each threshold goes through RemoteInt, which also sends a "remoteConfig"
 * event when it uses a remote value. The position checks are not plain queries: they advance
 * shared counters, so ask once per opportunity. Position 1, its special-stage form and the
 * combined position all share interstitialCount1.
 */
#include "publisher/ZelvoInterstitialTimer.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "publisher/ZVStaticString.h"
#include "publisher/ZVTools.h"
#include "publisher/ZelvoAnalytics.h"

KL_REGISTER(ZelvoInterstitialTimer, MonoBehaviour) {}

namespace {

float Now() {
    return static_cast<float>(Time::time);
}

// A decimal 32-bit integer, optionally signed, with surrounding white space allowed.
std::optional<int> ParseInt(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand: " +7 " gives
    // 7.
    if (b < e && text[b] == '+') ++b;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // The whole text must be used up, so "7x" is refused, as are an empty text and a number too
    // large for int.
    if (ec != std::errc() || end != text.data() + e || b == e) return std::nullopt;
    return value;
}

} // namespace

int ZelvoInterstitialTimer::RemoteInt(const char* key, int defaultValue) {
    std::string text = ZVTools::Instance()->ConfigValueForKey(key);
    if (text.empty()) return defaultValue;
    std::optional<int> value = ParseInt(text);
    if (!value) return defaultValue;
    ZelvoAnalytics::Instance()->EventWithEventNameAndEventAttributes("remoteConfig", key, text);
    // The value is not limited to a range: 0 or 1 for PASS_LEVEL_X makes CountPosition1 return
    // true on each call.
    return *value;
}

int ZelvoInterstitialTimer::MLevel() const {
    return RemoteInt(ZVStaticString::PASS_LEVEL_M, 2);
}
int ZelvoInterstitialTimer::XLevel() const {
    return RemoteInt(ZVStaticString::PASS_LEVEL_X, 2);
}
int ZelvoInterstitialTimer::YLevel() const {
    return RemoteInt(ZVStaticString::PASS_LEVEL_Y, 2);
}
int ZelvoInterstitialTimer::Level() const {
    return RemoteInt(ZVStaticString::PASS_LEVEL, 2);
}
int ZelvoInterstitialTimer::IVRVShowCount() const {
    return RemoteInt(ZVStaticString::IV_RV_SHOW_COUNT, 10);
}
int ZelvoInterstitialTimer::IVIntervaTime() const {
    return RemoteInt(ZVStaticString::IV_INTERVAL_TIME, 15);
}

void ZelvoInterstitialTimer::StartGame() {
    gameStart = Now();
}

std::string ZelvoInterstitialTimer::TimeDiff() const {
    return std::to_string(std::llround(static_cast<double>(Now() - gameStart)));
}

void ZelvoInterstitialTimer::AdsStartPlayTimer() {
    startedTime = Now();
}

bool ZelvoInterstitialTimer::CanShowByTimeLimit() const {
    // Strictly more than the interval: with the default 15, exactly 15 seconds is still too soon.
    // startedTime begins at 0, so the wait also applies from game time 0.
    return Now() - startedTime > static_cast<float>(IVIntervaTime());
}

// Returns true on every X-th call and starts over: with X = 2 the results run false, true, false,
// true.
bool ZelvoInterstitialTimer::CountPosition1() {
    ++interstitialCount1;
    if (interstitialCount1 < XLevel()) return false;
    interstitialCount1 = 0;
    return true;
}

bool ZelvoInterstitialTimer::CanShowInterstitialPosition1(int level) {
    // Levels below M leave the counter untouched, so with the default 2, level 1 does not bring
    // the next ad closer.
    if (level < MLevel()) return false;
    return CountPosition1();
}

bool ZelvoInterstitialTimer::canShowInterstitialPosition1SpecialStage() {
    return CountPosition1();
}

bool ZelvoInterstitialTimer::CanShowInterstitialPosition2() {
    ++interstitialCount2;
    if (interstitialCount2 < YLevel()) return false;
    interstitialCount2 = 0;
    return true;
}

bool ZelvoInterstitialTimer::CanShowInterstitialPosition() {
    ++interstitialCount1;
    // Passes only above X, and leaves counter 1 as it is. From zeroed counters with X = Y = 2,
    // calls 1 and 2 stop here, call 3 raises counter 2 to 1, and call 4 raises it to 2 and returns
    // true.
    if (interstitialCount1 <= XLevel()) return false;
    return CanShowInterstitialPosition2();
}
