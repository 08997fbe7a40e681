#pragma once
#include <vector>

#include "enemies/EmojiType.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The emoji icons over a role: one object per EmojiType value, shown one at a time.
class Emoji final : public MonoBehaviour {
public:
    // Shows exactly the icon whose index is pType; None hides them all.
    void ShowEmoji(EmojiType pType);

    std::vector<Ref<GameObject>> mEmojis;
};
