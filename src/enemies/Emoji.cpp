/*
 * Shows one icon by setting every listed object, so None (-1) matches no index and switches all
 * off.
 */
#include "enemies/Emoji.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Emoji, MonoBehaviour) {
    t.Field("mEmojis", &Emoji::mEmojis);
}

void Emoji::ShowEmoji(EmojiType pType) {
    for (size_t i = 0; i < mEmojis.size(); ++i) {
        if (GameObject* icon = mEmojis[i].Get())
            icon->SetActive(static_cast<int>(i) == static_cast<int>(pType));
    }
}
