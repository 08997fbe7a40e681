/*
 * Moves one stored float between the settings, a slider and a label. Init must run before dragging
 * has an effect, since it sets the range, loads the value and connects the slider. From then on
 * each slider change passes through SetValue, which stores it and redraws the label.
 */
#include "ui/ValueCell.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "flow/Settings.h"
#include "platform/clock/CultureInfo.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

KL_REGISTER(ValueCell, MonoBehaviour) {
    t.Field("valueBar", &ValueCell::valueBar)
        .Field("valueText", &ValueCell::valueText)
        .Field("key", &ValueCell::key)
        .Field("defaultVal", &ValueCell::defaultVal)
        .Field("min", &ValueCell::min)
        .Field("max", &ValueCell::max);
    t.Method("SetDefault", &ValueCell::SetDefault);
}

void ValueCell::OnDestroy() {
    if (Slider* bar = valueBar.Get()) bar->onValueChanged.Unsubscribe(mHandle);
}

void ValueCell::Init() {
    Slider* bar = valueBar.Get();
    if (!bar) return;
    bar->minValue = min;
    bar->maxValue = max;
    // No notification, as a repeated Init finds the handler connected and would write the value
    // straight back.
    bar->SetValueWithoutNotify(Settings::Instance()->GetFloat(key));
    ShowValue(bar->value());
    if (mHandle) return; // the panel opens many times; one connection
    Ref<ValueCell> self(this);
    mHandle = bar->onValueChanged.Subscribe([self](float v) {
        if (self) self->SetValue(v);
    });
}

void ValueCell::SetValue(float pValue) {
    Settings::Instance()->SetFloat(key, pValue);
    ShowValue(pValue);
}

void ValueCell::SetDefault() {
    if (Slider* bar = valueBar.Get()) bar->SetValue(defaultVal);
    // Runs besides the slider so that the default is stored and shown even without a bar.
    SetValue(defaultVal);
}

void ValueCell::ShowValue(float pValue) {
    if (Text* label = valueText.Get())
        label->text = FormatValue(pValue, CultureInfo::CurrentCulture().Name());
}

std::string ValueCell::FormatValue(float pValue, const std::string& pCultureName) {
    const double tenths = std::nearbyint(static_cast<double>(pValue) * 10.0); // ties to even
    std::string text = fmt::format("{:.1f}", tenths / 10.0);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    // -0.04 rounds to negative zero and prints as -0.0, which the trim leaves as -0.
    if (text == "-0") text = "0";
    const bool comma = pCultureName.starts_with("de") || pCultureName.starts_with("fr");
    if (comma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
