/*
 * Lets a tester reset values, wipe preferences, restart the game and jump to a role or level.
 * OnOpen collects the value cells and connects the two text rows, whose confirm buttons then call
 * ChooseRole and ChooseLevel. Text that is not a whole number is ignored without a message. Role
 * and level changes go to PlayerData first, and the running game is refreshed afterwards.
 */
#include "ui/PanelDebug.h"

#include <algorithm>
#include <charconv>

#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "framework/TimerManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/storage/Preferences.h"
#include "player/PlayerController.h"
#include "ui/InputCell.h"
#include "ui/ValueCell.h"

KL_REGISTER(PanelDebug, BasePanel) {
    t.Field("ValueRoot", &PanelDebug::ValueRoot)
        .Field("mRoleInput", &PanelDebug::mRoleInput)
        .Field("mLevelInput", &PanelDebug::mLevelInput);
    t.Method("SetDefault", &PanelDebug::SetDefault)
        .Method("ClearPrefs", &PanelDebug::ClearPrefs)
        .Method("Restart", &PanelDebug::Restart);
}

void PanelDebug::OnOpen() {
    BasePanel::OnOpen();
    // OnOpen also runs when the panel is opened again, so the list is rebuilt from empty;
    // otherwise each cell would be listed twice.
    mValueCells.clear();
    if (Transform* root = ValueRoot.Get()) {
        for (ValueCell* cell : root->gameObject()->GetComponentsInChildren<ValueCell>()) {
            mValueCells.emplace_back(cell);
            cell->Init();
        }
    }
    // The handlers are stored in the input cells and may outlive this panel, so they hold a Ref
    // and test it before use instead of capturing this.
    Ref<PanelDebug> self(this);
    if (InputCell* role = mRoleInput.Get()) {
        role->DelInputDone = [self](const std::string& v) {
            if (self) self->ChooseRole(v);
        };
    }
    if (InputCell* level = mLevelInput.Get()) {
        level->DelInputDone = [self](const std::string& v) {
            if (self) self->ChooseLevel(v);
        };
    }
}

void PanelDebug::SetDefault() {
    for (const Ref<ValueCell>& cell : mValueCells) {
        if (ValueCell* c = cell.Get()) c->SetDefault();
    }
}

void PanelDebug::ClearPrefs() {
    // Clears the whole preference store, not just the values edited in this panel.
    Preferences::DeleteAll();
    Application::Quit();
}

// Timers of this level run would fire into the freshly launched game: they go first.
void PanelDebug::Restart() {
    TimerManager::Instance()->ClearAll();
    SceneManager::LoadScene(0);
}

// Accepts "5", "+5" and "-5" but, with no trimming, refuses " 5". pOut may be written even on
// failure ("5a" leaves 5 there), so use it only when the result is true.
bool PanelDebug::ParseInt(const std::string& pText, int& pOut) {
    const char* first = pText.data();
    const char* last = first + pText.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, pOut);
    return ec == std::errc() && end == last && first != last;
}

void PanelDebug::ChooseRole(const std::string& pVal) {
    int index = 0;
    if (!ParseInt(pVal, index)) return;
    PlayerData* data = PlayerData::Instance();
    if (data->SkinIDList.empty()) return; // nothing to clamp into
    // The typed number is a position in SkinIDList, not a skin ID: with four skins, 9 becomes 3
    // and -2 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(data->SkinIDList.size()) - 1);
    data->GetNewRole(data->SkinIDList[index]);
    // Comes after GetNewRole, so that the player is redrawn from the updated data; with no current
    // player, just the data changes.
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) player->ShowCurrentRole();
}

// A level below 1 has no template and would be stored with the next save: refused.
void PanelDebug::ChooseLevel(const std::string& pVal) {
    int level = 0;
    if (!ParseInt(pVal, level) || level < 1) return;
    // Set before LoadLevel, which is given no level number of its own.
    PlayerData::Instance()->CurrentLevel = level;
    GameManager::Instance()->LoadLevel();
}
