#pragma once
#include <functional>
#include <string>

#include "platform/core/MonoBehaviour.h"

// The main-thread dispatcher. Current() (main thread) makes the one persistent dispatcher on
// first request; QueueOnMainThread may be called from any thread and runs the step with its
// parameter on the main thread, during the dispatcher's Update of a later frame, in the order
// queued. Steps queued while steps run wait for the next frame. Steps still queued when the
// dispatcher is destroyed (engine stop) are dropped.
class Loom : public MonoBehaviour {
public:
    using Step = std::function<void(const std::string&)>;

    static Loom* Current();
    static void QueueOnMainThread(Step pAction, const std::string& pParam);
    static size_t PendingCount();
    // Drops queued steps (engine stop, after the native side has stopped).
    static void ClearPending();

    void Update() override;
    void OnDestroy() override;
};
