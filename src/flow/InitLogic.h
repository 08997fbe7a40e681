#pragma once
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"

// The launch scene's start-up: the publisher services, the main-thread dispatcher, the frame
// rate, and the first level run.
class InitLogic : public MonoBehaviour {
public:
    void Start() override;
    // Remote configuration is active: take the remote skin offer order, if it has one. Runs on
    // the main thread.
    static void ReviceRemote();
    // The numbers of a comma-separated list, in order, skipping pieces that are not numbers.
    static std::vector<int> ParseIdList(const std::string& text);
};
