#pragma once
#include <map>
#include <string>

#include "framework/Singleton.h"
#include "platform/core/Del.h"

// The game's door to analytics: the launch bookkeeping, the analytics service's set-up, and the
// game's events with their fixed names and text attributes. This build delivers the events to
// no service; a sink (EventSink) sees every event formed. A persistent singleton, main thread.
class ZelvoAnalytics : public Singleton<ZelvoAnalytics> {
public:
    using Attributes = std::map<std::string, std::string>;
    // Sees every event with its attributes, in the order reported (tests, a delivering build).
    static inline Del<const std::string&, const Attributes&> EventSink;

    void Init();
    void InitGA();
    void InitUmeng() {}
    void InitTenjin() {}
    void InitAdjust() {}

    void EventWithEventName(const std::string& eventName);
    void EventWithEventNameAndEventAttributes(const std::string& eventName, const std::string& key,
                                              const std::string& value);
    void EventWithEventNameAndEventDic(const std::string& eventName, const Attributes& dict);
    void LogLevelStartedEvent(const std::string&) {}
    void LogLevelFailedEvent(const std::string&) {}
    void LogLevelCompleteEvent(const std::string&) {}
    void CheckLevel(int) {}
    void RegisterSKAdNetworkEvent() {}
    void CheckIVAndRVShowCount(bool) {}

    // Counts one shown ad; true once the videos and interstitials shown reach the remote
    // threshold. No caller in this configuration.
    bool IncreateVideoAndIntersitialShowCount(bool _video);
    // Counts distinct launch days, up to 2. No caller in this configuration.
    void Check2DaysLogin();
};
