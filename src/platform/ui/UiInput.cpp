/*
 * Queues text and keys in arrival order until Take hands over the whole batch and leaves the queue
 * empty.
 */
#include "platform/ui/UiInput.h"

#include <utility>

void UiInput::FeedText(const std::string& utf8) {
    if (!utf8.empty()) sQueue.push_back({false, Key::Enter, utf8});
}

void UiInput::FeedKey(Key key) {
    sQueue.push_back({true, key, {}});
}

std::vector<UiInput::Item> UiInput::Take() {
    return std::exchange(sQueue, {});
}

void UiInput::Reset() {
    sQueue.clear();
    sWanted = false;
}
