/*
 * Drives a boss badge through its picture, its move into another rectangle and its taken-down
 * look, skipping whichever of its references are not set.
 */
#include "ui/BossWanted.h"

#include "flow/ConstStr.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTween.h"
#include "ui/UiSprites.h"

KL_REGISTER(BossWanted, MonoBehaviour) {
    t.Field("mAnimator", &BossWanted::mAnimator)
        .Field("mImgBossIcon", &BossWanted::mImgBossIcon)
        .Field("mGoTakenSign", &BossWanted::mGoTakenSign);
}

void BossWanted::Awake() {
    mRect = GetComponent<RectTransform>();
}

void BossWanted::InitBoss(bool pIsFirstShow, const std::string& pBossIcon) {
    // The picture is set in either case; just the entrance depends on pIsFirstShow.
    if (pIsFirstShow) {
        if (Animator* animator = mAnimator.Get()) animator->Play("in");
    }
    UiSprites::Put(mImgBossIcon.Get(), ConstStr::PATH_BOSS_ICON + pBossIcon, false);
}

void BossWanted::StartHunting(RectTransform* pHuntingTrans) {
    RectTransform* rect = mRect.Get();
    if (!rect || !pHuntingTrans) return;
    // Passing true keeps the badge where it is on screen, so the tween below starts from its old
    // place and slides to the new parent's anchor instead of jumping.
    rect->transform()->SetParent(pHuntingTrans->transform(), true);
    UiTween::AnchorPos(rect, Vector2::zero(), 0.5f);
}

void BossWanted::TakeDown() {
    if (Animator* animator = mAnimator.Get()) {
        animator->Play("finish");
        // With an animator, the mark is left to the "finish" state and mGoTakenSign is not touched
        // here.
        return;
    }
    if (GameObject* sign = mGoTakenSign.Get()) sign->SetActive(true);
}
