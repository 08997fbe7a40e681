#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/clock/DateTime.h"

// A week of re-engagement notifications with random texts (Chinese or English), computed each
// time the app loses focus. This platform has no notification service: each notification is
// formed with its fire time and kept in LastSchedule. A persistent singleton, main thread.
class LocalNotificationManager : public Singleton<LocalNotificationManager> {
public:
    struct Scheduled {
        std::string text;
        std::string fireDate; // "yyyy-MM-dd HH:mm:ss", local time
    };

    std::string morrowMsgCN = "坏人把我围住了，我需要你的救援！||| 有新的皮肤等待你，快来上线领取吧！ ||| "
                              "这个城市需要英雄，就像我需要你！";
    std::string day357MsgCN =
        "确认过眼神，是今天还没有上线的人 ||| 快来让我见识一下你的飞踢吧 ||| 是男人就来勇敢面对吧 ";
    std::string day468MsgCN =
        "最新玩法已升级，更多挑战等着你！ ||| 看我飞踢，吼吼哈嘿！ ||| 坏人正在一步步紧逼，快来战斗吧 ";
    std::string morrowMsgEN =
        " The bad guys had surrounded me. I need your help! ||| Come and get your new skin！ ||| "
        "This city needs heroes, just as I need you ";
    std::string day357MsgEN =
        " For our homeland, you must defeat the enemy！ ||| Come and show me your flying kick ||| "
        "If you are a man, face it bravely";
    std::string day468MsgEN =
        " You are a true warrior who defeated the enemy ||| Look at my flying  kick，ho ha！ ||| "
        "The bad guys are pressing on step by step. Come fighting！ ";

    // The notifications of the last loss of focus, in the order formed.
    std::vector<Scheduled> LastSchedule;

    void OnApplicationFocus(bool isFocus) override;
    void LocalAddCommonLocalNotifications();
    std::string getRandomString(int _indexFlg);
    bool isChinese() const;
    void AddLocalNotification(const std::string& _pushInfo, const DateTime& _time);
    void Init() {}
    void RegisterLocalNotification() {}
    void ClearAllLocalNotifications() {}
    // Repeatable texts (tests).
    void SetRandomSeed(uint32_t seed);

    // The pieces of a list joined by "|||", empty pieces kept, nothing trimmed.
    static std::vector<std::string> SplitTexts(const std::string& joined);

private:
    std::mt19937 mRandom;
    bool mSeeded = false;
};
