/*
 * Sets up one spot of the level strip from the flags it is given and, on a boss spot, passes the
 * icon on to its BossWanted badge. Both values of each flag are applied, so InitSpot can be called
 * again on a spot that showed another level.
 */
#include "ui/LevelSpot.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/BossWanted.h"

KL_REGISTER(LevelSpot, MonoBehaviour) {
    t.Field("mDTCurrent", &LevelSpot::mDTCurrent)
        .Field("mGoPassedSign", &LevelSpot::mGoPassedSign)
        .Field("mGoNormalSpot", &LevelSpot::mGoNormalSpot)
        .Field("mGoBossSpot", &LevelSpot::mGoBossSpot)
        .Field("mBoss", &LevelSpot::mBoss);
}

namespace {

void Show(const Ref<GameObject>& go, bool show) {
    // A reference that is not set is skipped, so a spot may lack some of these objects.
    if (GameObject* g = go.Get()) g->SetActive(show);
}

} // namespace

void LevelSpot::InitSpot(bool pIsCurrent, bool pHasPassed, bool pIsBoss, const std::string& pBossIcon) {
    if (TweenAnimation* anim = mDTCurrent.Get()) {
        if (pIsCurrent) {
            anim->Play();
        } else {
            anim->Pause();
        }
    }
    Show(mGoPassedSign, pHasPassed);
    Show(mGoNormalSpot, !pIsBoss);
    Show(mGoBossSpot, pIsBoss);
    // An ordinary spot leaves its badge as it was, with just mGoBossSpot hidden, so Boss() can
    // still return a badge here.
    if (!pIsBoss) return;
    if (BossWanted* boss = mBoss.Get())
        boss->InitBoss(GameManager::Instance()->IsFirstMeetBossLevel(-1), pBossIcon);
}

BossWanted* LevelSpot::Boss() const {
    return mBoss.Get();
}
