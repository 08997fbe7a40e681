#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class BossWanted;
class GameObject;
class TweenAnimation;

// One spot of the main panel's level strip: passed mark, ordinary or boss look, and the
// current-level animation (played on the current spot, paused on the others).
class LevelSpot : public MonoBehaviour {
public:
    void InitSpot(bool pIsCurrent, bool pHasPassed, bool pIsBoss, const std::string& pBossIcon);
    BossWanted* Boss() const;

    Ref<TweenAnimation> mDTCurrent;
    Ref<GameObject> mGoPassedSign;
    Ref<GameObject> mGoNormalSpot;
    Ref<GameObject> mGoBossSpot;
    Ref<BossWanted> mBoss;
};
