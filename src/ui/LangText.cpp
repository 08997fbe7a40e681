/*
 * Fills a label from the translation table; an empty Key or an object without a Text changes
 * nothing.
 */
#include "ui/LangText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "ui/LanguageConfig.h"

KL_REGISTER(LangText, MonoBehaviour) {
    t.Field("Key", &LangText::Key);
}

void LangText::Apply() {
    if (Key.empty()) return;
    if (Text* label = GetComponent<Text>()) label->text = LanguageConfig::Lang(Key);
}
