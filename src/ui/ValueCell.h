#pragma once
#include <string>

#include "flow/SettingKey.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Slider;
class Text;

// A debug slider row bound to a float of the settings record, with its value shown beside it.
class ValueCell : public MonoBehaviour {
public:
    void OnDestroy() override;

    // Range, stored value and label; connects the slider (once).
    void Init();
    // Stores the value (saved at once) and shows it.
    void SetValue(float pValue);
    void SetDefault();

    // One decimal at most (a half goes to the even digit), no trailing zeros, in the culture's
    // decimal separator: 8 -> "8", 7.25 -> "7.2".
    static std::string FormatValue(float pValue, const std::string& pCultureName);

    Ref<Slider> valueBar;
    Ref<Text> valueText;
    SettingKey key = SettingKey::Value_MoveSpeed;
    float defaultVal = 0;
    float min = 0;
    float max = 1;

private:
    void ShowValue(float pValue);
    Event<float>::Handle mHandle = 0;
};
