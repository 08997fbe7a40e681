#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Animator;
class GameObject;
class Image;
class RectTransform;

// A boss badge: the boss picture with an entrance ("in") and a taken-down ("finish") state of
// its animation controller. Without a controller the taken-down mark is shown directly.
class BossWanted : public MonoBehaviour {
public:
    void Awake() override;

    // Shows the badge for a boss icon name; the entrance plays only on a period's first level.
    void InitBoss(bool pIsFirstShow, const std::string& pBossIcon);
    // Moves the badge into another rectangle, sliding to its anchor over 0.5 s.
    void StartHunting(RectTransform* pHuntingTrans);
    void TakeDown();

    Ref<Animator> mAnimator;
    Ref<Image> mImgBossIcon;
    Ref<GameObject> mGoTakenSign;
    Ref<RectTransform> mRect;
};
