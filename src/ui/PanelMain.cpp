/*
 * Fills the start screen from PlayerData and GameManager and handles its buttons. Awake collects
 * the level spots once; each OnOpen then rewrites the level number, the strip and the skin
 * display, so changes made between openings show up. RefreshRole is shared by opening and by the
 * change-skin button. The panel also holds a reference to the current boss badge for other code to
 * set and fetch.
 */
#include "ui/PanelMain.h"

#include <algorithm>

#include "flow/ConstFunc.h"
#include "flow/ConstStr.h"
#include "flow/GameConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "publisher/ZelvoAnalytics.h"
#include "publisher/ZelvoUtils.h"
#include "ui/BossWanted.h"
#include "ui/LevelSpot.h"
#include "ui/PanelDebug.h"
#include "ui/PanelSettings.h"
#include "ui/UIManager.h"
#include "ui/UiSprites.h"

KL_REGISTER(PanelMain, BasePanel) {
    t.Field("mTxtLevel", &PanelMain::mTxtLevel)
        .Field("mTxtRoleIndex", &PanelMain::mTxtRoleIndex)
        .Field("mImgLegIcon", &PanelMain::mImgLegIcon)
        .Field("mBtnChangeSkin", &PanelMain::mBtnChangeSkin)
        .Field("mConSpots", &PanelMain::mConSpots)
        .Field("notificationImg", &PanelMain::notificationImg)
        .Field("mGobMoreGame", &PanelMain::mGobMoreGame);
    t.Method("OnClickSettings", &PanelMain::OnClickSettings)
        .Method("OnClickChangeSkin", &PanelMain::OnClickChangeSkin)
        .Method("OnClickMoreGame", &PanelMain::OnClickMoreGame);
}

void PanelMain::Awake() {
    mLevelSpots.clear();
    if (Transform* spots = mConSpots.Get()) {
        // A child without a LevelSpot still takes its place as an empty reference, so the index in
        // mLevelSpots stays equal to the child index, on which InitLevel bases the level numbers.
        for (int i = 0; i < spots->childCount(); ++i)
            mLevelSpots.emplace_back(spots->GetChild(i)->gameObject()->GetComponent<LevelSpot>());
    }
    // Decided once here, not on each opening; a click on more games hides the dot again.
    if (Image* dot = notificationImg.Get()) dot->gameObject()->SetActive(ZelvoUtils::canShowGamesNoti());
}

void PanelMain::OnOpen() {
    BasePanel::OnOpen();
    PlayerData* data = PlayerData::Instance();
    if (Text* level = mTxtLevel.Get()) level->text = std::to_string(data->CurrentLevel);
    // With a single owned skin there is nothing to change to.
    if (Button* change = mBtnChangeSkin.Get())
        change->gameObject()->SetActive(data->UnlockedRoleIDs.size() > 1);
    InitLevel();
    RefreshRole();
    if (GameObject* more = mGobMoreGame.Get()) more->SetActive(false);
}

// The strip shows the current period; the current level counts as passed too.
void PanelMain::InitLevel() {
    GameManager* gm = GameManager::Instance();
    const int start = gm->GetStartLevelOfPeriod(-1);
    const int period = gm->GetLevelPeriod(-1);
    const std::string bossIcon = gm->GetBossIconName(-1);
    const int current = PlayerData::Instance()->CurrentLevel;
    for (int i = 0; i < static_cast<int>(mLevelSpots.size()); ++i) {
        LevelSpot* spot = mLevelSpots[i].Get();
        if (!spot) continue;
        // Spots beyond the length of the period are switched off. With start 6, period 5 and
        // current level 8, spots 0 to 4 stand for levels 6 to 10, those for 6, 7 and 8 count as
        // passed, and a sixth spot is hidden.
        spot->gameObject()->SetActive(i < period);
        const int level = start + i;
        spot->InitSpot(level == current, level <= current, gm->IsBossLevel(level), bossIcon);
    }
}

void PanelMain::RefreshRole() {
    PlayerData* data = PlayerData::Instance();
    const auto& ids = data->UnlockedRoleIDs;
    auto it = std::find(ids.begin(), ids.end(), data->CurrentRoleID);
    // The place is the position in the owned list, not the role ID: with owned IDs 3, 7, 9 and 7
    // worn, the label reads 2/3. A worn ID missing from the list gives -1 and so 0/3.
    const int index = it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    if (Text* label = mTxtRoleIndex.Get())
        label->text = std::to_string(index + 1) + "/" + std::to_string(ids.size());
    UiSprites::Put(mImgLegIcon.Get(),
                   ConstStr::PATH_LEG_ICON + ConstFunc::LegIconNameOfID(data->CurrentRoleID), true);
}

void PanelMain::OnClickSettings() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI<PanelSettings>();
    auto config = GameConfig::Instance();
    // In debug builds the tester's panel is opened after the settings, by the same click.
    if (config && config->IsDebug) ui->OpenUI<PanelDebug>();
}

void PanelMain::OnClickChangeSkin() {
    // The change comes first, since both the refresh and the event read CurrentRoleID. Without a
    // player they still run, with the ID as it stands.
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) player->ChangeSkin();
    RefreshRole();
    ZelvoAnalytics::Instance()->EventWithEventNameAndEventAttributes(
        "changeSkin", "roleId", std::to_string(PlayerData::Instance()->CurrentRoleID));
}

void PanelMain::OnClickMoreGame() {
    // The click is passed on only from the second login; the dot disappears for now in either
    // case.
    if (ZelvoUtils::getLoginCount() > 1) ZelvoUtils::hasClickNoti();
    if (Image* dot = notificationImg.Get()) dot->gameObject()->SetActive(false);
    ZelvoUtils::OpenMoreGames();
    ZelvoAnalytics::Instance()->EventWithEventName("click_recommendation");
}

// Null until SetCurrentBoss has been given a badge, so callers must check.
BossWanted* PanelMain::CurrentBoss() const {
    return mCurrentBoss.Get();
}

void PanelMain::SetCurrentBoss(BossWanted* pBoss) {
    mCurrentBoss = pBoss;
}
