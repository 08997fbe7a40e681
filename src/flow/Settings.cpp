/*
 * Stores each setting in the map of its value type, under the key's enum name. Getters share one
 * lookup, and each setter writes its map and then saves the whole record.
 */
#include "flow/Settings.h"

#include <limits>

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

// Reads with find, so asking for an unset key adds no entry; it gives false or zero instead.
template <class V> V Lookup(const std::map<std::string, V>& dic, SettingKey key) {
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

// On first access the record is not yet the instance, so the saves inside these setters do
// nothing; the loader saves once at the end.
void Settings::InitFirstDefault() {
    SetBool(SettingKey::Toggle_Sound, true);
    SetBool(SettingKey::Toggle_Vibrate, true);
}

// Each new build puts the move speed back to 8, even over a stored value.
void Settings::InitBuildDefault() {
    SetFloat(SettingKey::Value_MoveSpeed, 8);
}
