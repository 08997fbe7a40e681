/*
 * Switches the player's skin: picks the next owned role and rebuilds what shows it.
 * ShowCurrentRole drops a held unit, shows the body and leg models whose index equals the role id,
 * and replaces the hands from a prefab. The hands bring the hook that grabbing uses, so
 * mLHandTrans and mHook are renewed with them.
 */
#include <algorithm>

#include "flow/ConstFunc.h"
#include "flow/ConstStr.h"
#include "flow/PlayerData.h"
#include "framework/ResourceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "player/Hook.h"
#include "player/PlayerController.h"

namespace {

// Depth-first, with the node itself included; null when the name is absent.
const PrefabNode* FindNode(const PrefabNode& n, const std::string& name) {
    if (n.name == name) return &n;
    for (const PrefabNode& c : n.children) {
        if (const PrefabNode* f = FindNode(c, name)) return f;
    }
    return nullptr;
}

// Looks through the node and its descendants, so the component may sit at any depth.
bool HasComponent(const PrefabNode& n, const std::string& type) {
    for (const PrefabComponent& c : n.components) {
        if (c.type == type) return true;
    }
    return std::any_of(n.children.begin(), n.children.end(),
                       [&](const PrefabNode& c) { return HasComponent(c, type); });
}

// The hands must carry the line's start and the hook; a template without them is refused.
bool CheckHands(const Prefab& hands, const std::string& path) {
    // Works on the template's data before anything is instantiated; the log names the file and the
    // field, so the faulty asset can be found.
    const PrefabNode& root = hands.root;
    if (!FindNode(root, "LeftHand")) {
        Debug::LogError("{}.json: object '{}': field 'LeftHand': the hands have no child of that name", path,
                        root.name);
        return false;
    }
    if (!HasComponent(root, "Hook")) {
        Debug::LogError("{}.json: object '{}': field 'Hook': the hands carry no Hook component", path,
                        root.name);
        return false;
    }
    return true;
}

// Depth-first over the children, returning the first match; t itself is not compared.
Transform* FindDeep(Transform* t, const std::string& name) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (c->gameObject()->name == name) return c;
        if (Transform* f = FindDeep(c, name)) return f;
    }
    return nullptr;
}

} // namespace

void PlayerController::ChangeSkin() {
    PlayerData* data = PlayerData::Instance();
    const std::vector<int>& owned = data->UnlockedRoleIDs;
    // With nothing owned, owned[next] would read past the end.
    if (owned.empty()) return;
    auto it = std::find(owned.begin(), owned.end(), data->CurrentRoleID);
    // With roles 0, 2 and 5 owned, 2 is followed by 5, and 5 wraps round to 0; a current role that
    // is not owned gives the first one.
    size_t next = it == owned.end() ? 0 : (static_cast<size_t>(it - owned.begin()) + 1) % owned.size();
    data->CurrentRoleID = owned[next];
    PlayerData::Save();
    ShowCurrentRole();
}

void PlayerController::ShowCurrentRole() {
    // Must come before ShowHands: a held unit is a child of the hook, which goes away with the old
    // hands.
    DropHeld();
    const int id = PlayerData::Instance()->CurrentRoleID;
    ShowBody(id);
    ShowHands(id);
    SwitchToFight();
}

// One body model per skin under RoleContainer and one leg model per skin under the kicking leg,
// both in id order. Both animate on real time, so bullet time does not slow the kick.
void PlayerController::ShowBody(int pId) {
    if (Transform* container = RoleContainer.Get()) {
        for (int i = 0; i < container->childCount(); ++i) {
            GameObject* body = container->GetChild(i)->gameObject();
            // An id without a model hides every body and leaves mAnimator as it was.
            body->SetActive(i == pId);
            if (i != pId) continue;
            mAnimator = body->GetComponentInChildren<Animator>(true);
            if (Animator* animator = mAnimator.Get()) animator->UpdateMode = AnimatorUpdateMode::UnscaledTime;
        }
    }
    if (Transform* leg = MyLegTrans.Get()) {
        for (int i = 0; i < leg->childCount(); ++i)
            leg->GetChild(i)->gameObject()->SetActive(i == pId);
        for (Animator* a : leg->gameObject()->GetComponentsInChildren<Animator>(true))
            a->UpdateMode = AnimatorUpdateMode::UnscaledTime;
    }
}

// A missing or faulty hands template keeps the hands already shown.
void PlayerController::ShowHands(int pId) {
    const std::string path = ConstStr::PATH_HANDS + ConstFunc::HandsNameOfID(pId);
    auto prefab = ResourceManager::Instance()->LoadRes<Prefab>(path);
    Transform* cam = mCamTrans.Get();
    if (!prefab || !cam || !CheckHands(*prefab, path)) return;
    if (GameObject* old = mHandsGo.Get()) Destroy(old);
    GameObject* hands = Instantiate(prefab, cam);
    if (!hands) return;
    hands->transform()->SetLocalPosition(Vector3::zero());
    hands->transform()->SetLocalRotation(Quaternion::identity());
    mHandsGo = hands;
    // Both references pointed into the old hands; the new hook then starts idle at the hand.
    mLHandTrans = FindDeep(hands->transform(), "LeftHand");
    mHook = hands->GetComponentInChildren<Hook>(true);
    if (Hook* hook = mHook.Get()) {
        hook->SetHookPos(HandPos());
        hook->SetACTrigger(HookACTrigger::TriggerIdle);
    }
}
