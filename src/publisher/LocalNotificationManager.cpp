/*
 * Plans a week of reminders when the app loses focus and keeps them in LastSchedule, which is
 * emptied first, so a repeat replaces the plan. The texts come from getRandomString, which picks a
 * list by index and system language, splits it and draws one piece.
 */
#include "publisher/LocalNotificationManager.h"

#include "platform/clock/LocalClock.h"
#include "platform/core/Application.h"
#include "platform/core/Reflect.h"

KL_REGISTER(LocalNotificationManager, MonoBehaviour) {}

void LocalNotificationManager::OnApplicationFocus(bool isFocus) {
    if (!isFocus) LocalAddCommonLocalNotifications();
}

// Days count with today as day 1: the next-day text tomorrow, then alternating lists on the
// 3rd to 8th day in the evening.
void LocalNotificationManager::LocalAddCommonLocalNotifications() {
    LastSchedule.clear();
    DateTime now = LocalClock::Now();
    DateTime today = now.Date();
    bool night = now.Hour() < 6 || now.Hour() > 22;
    // At 23:15 or 02:00 the reminder goes to 19:40 on the next calendar day; at 14:05 it goes to
    // 14:05 tomorrow. Hour 22 still counts as day.
    DateTime morrow = night ? today.AddHours(19).AddMinutes(40).AddDays(1) : now.AddDays(1);
    AddLocalNotification(getRandomString(0), morrow);
    // Offsets 2, 4 and 6 are days 3, 5 and 7 in that count; the other list takes days 4, 6 and 8,
    // an hour later.
    for (int d : {2, 4, 6})
        AddLocalNotification(getRandomString(1), today.AddHours(19).AddMinutes(40).AddDays(d));
    for (int d : {3, 5, 7})
        AddLocalNotification(getRandomString(2), today.AddHours(20).AddMinutes(40).AddDays(d));
}

std::vector<std::string> LocalNotificationManager::SplitTexts(const std::string& joined) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t sep = joined.find("|||", start);
        if (sep == std::string::npos) break;
        out.push_back(joined.substr(start, sep - start));
        start = sep + 3;
    }
    // The rest after the last separator is added even when empty, so there is at least one piece
    // and size() - 1 in getRandomString cannot wrap.
    out.push_back(joined.substr(start));
    return out;
}

std::string LocalNotificationManager::getRandomString(int _indexFlg) {
    bool cn = isChinese();
    std::string list;
    if (_indexFlg == 0) list = cn ? morrowMsgCN : morrowMsgEN;
    if (_indexFlg == 1) list = cn ? day357MsgCN : day357MsgEN;
    if (_indexFlg == 2) list = cn ? day468MsgCN : day468MsgEN;
    std::vector<std::string> pieces = SplitTexts(list);
    // Seeded once, unless SetRandomSeed has already fixed the sequence.
    if (!mSeeded) SetRandomSeed(std::random_device{}());
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    return pieces[pick(mRandom)];
}

bool LocalNotificationManager::isChinese() const {
    SystemLanguage l = Application::systemLanguage();
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
           l == SystemLanguage::ChineseTraditional;
}

void LocalNotificationManager::AddLocalNotification(const std::string& _pushInfo, const DateTime& _time) {
    LastSchedule.push_back({_pushInfo, _time.Format("yyyy-MM-dd HH:mm:ss")});
}

void LocalNotificationManager::SetRandomSeed(uint32_t seed) {
    mRandom.seed(seed);
    mSeeded = true;
}
