/*
 * Keeps switches and numbers in one map per value type, under the key's name, so renaming a key
 * loses its stored value while renumbering does not. Each setter saves the whole record at once.
 * At load, AfterLoad brings the move speed into its range after any defaults are in place.
 */
#include "flow/Settings.h"

#include <algorithm>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"

// A stored number beyond its type (a hand-edited save) reads as the nearest one that fits.
KL_REGISTER(Settings, Reflected) {
    t.Field("mBoolDic", &Settings::mBoolDic)
        .Field("mIntDic", &Settings::mIntDic)
        .Clamp(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .Field("mFloatDic", &Settings::mFloatDic)
        .Clamp(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

namespace {

template <class V> V Lookup(const std::map<std::string, V>& dic, SettingKey key) {
    // Uses find because [] would insert the missing key; an absent setting reads as false or 0.
    auto it = dic.find(EnumName(key));
    return it == dic.end() ? V{} : it->second;
}

} // namespace

bool Settings::GetBool(SettingKey pKey) const {
    return Lookup(mBoolDic, pKey);
}
int Settings::GetInt(SettingKey pKey) const {
    return Lookup(mIntDic, pKey);
}
float Settings::GetFloat(SettingKey pKey) const {
    return Lookup(mFloatDic, pKey);
}

void Settings::SetBool(SettingKey pKey, bool pVal) {
    mBoolDic[EnumName(pKey)] = pVal;
    Save();
}

void Settings::SetInt(SettingKey pKey, int pVal) {
    mIntDic[EnumName(pKey)] = pVal;
    Save();
}

void Settings::SetFloat(SettingKey pKey, float pVal) {
    mFloatDic[EnumName(pKey)] = pVal;
    Save();
}

void Settings::InitFirstDefault() {
    // The setters' Save does nothing on first access, since Load has not stored the instance yet.
    SetBool(SettingKey::Toggle_Sound, true);
    SetBool(SettingKey::Toggle_Vibrate, true);
}

void Settings::InitBuildDefault() {
    // Runs for each new build, so it overwrites a speed the player has chosen.
    SetFloat(SettingKey::Value_MoveSpeed, RangeOf(SettingKey::Value_MoveSpeed).buildDefault);
}

Settings::ValueRange Settings::RangeOf(SettingKey) {
    return {2, 16, 8}; // the only tuning value: the move speed
}

void Settings::AfterLoad() {
    const SettingKey key = SettingKey::Value_MoveSpeed;
    const ValueRange range = RangeOf(key);
    auto it = mFloatDic.find(EnumName(key));
    if (it == mFloatDic.end()) {
        Debug::LogWarning("Save record 'Settings': no {}; read as {}", EnumName(key), range.buildDefault);
        mFloatDic[EnumName(key)] = range.buildDefault;
        return;
    }
    // With the range 2 to 16, a stored 20 reads as 16 and 0.5 as 2; Load saves the result
    // afterwards.
    const float clamped = std::clamp(it->second, range.min, range.max);
    if (clamped == it->second) return;
    Debug::LogWarning("Save record 'Settings': {} {} is outside {} to {}; read as {}", EnumName(key),
                      it->second, range.min, range.max, clamped);
    it->second = clamped;
}
