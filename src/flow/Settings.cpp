#include "flow/Settings.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Settings, Reflected) {
    t.Field("mBoolDic", &Settings::mBoolDic)
        .Field("mIntDic", &Settings::mIntDic)
        .Field("mFloatDic", &Settings::mFloatDic);
}

namespace {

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

void Settings::InitFirstDefault() {
    SetBool(SettingKey::Toggle_Sound, true);
    SetBool(SettingKey::Toggle_Vibrate, true);
}

void Settings::InitBuildDefault() {
    SetFloat(SettingKey::Value_MoveSpeed, 8);
}
