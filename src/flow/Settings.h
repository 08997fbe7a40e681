#pragma once
#include <map>
#include <string>

#include "flow/SettingKey.h"
#include "framework/StorageBase.h"

// The player's switches and tuning values, saved under "Settings" after every change.
class Settings : public StorageBase<Settings> {
public:
    bool GetBool(SettingKey pKey) const;
    void SetBool(SettingKey pKey, bool pVal);
    int GetInt(SettingKey pKey) const;
    void SetInt(SettingKey pKey, int pVal);
    float GetFloat(SettingKey pKey) const;
    void SetFloat(SettingKey pKey, float pVal);

    void InitFirstDefault() override;
    void InitBuildDefault() override;
    // Tuning values outside their slider's range read as the nearest bound; a missing one takes
    // its build default.
    void AfterLoad() override;

    // The debug slider's range of a tuning value, and the value a new build gives it.
    struct ValueRange {
        float min, max, buildDefault;
    };
    static ValueRange RangeOf(SettingKey pKey);

    // The maps are separate: a key written with SetInt is not seen by GetFloat or GetBool.
    std::map<std::string, bool> mBoolDic;
    std::map<std::string, int> mIntDic;
    std::map<std::string, float> mFloatDic;
};
