/*
 * Runs one role of a room, enemy or hostage, from set-up to death. AwakeInit gathers its
 * components and rag-doll bodies, adds the hitting parts and builds the state machine that
 * FixedUpdate steps. Grabs, kicks and flying bodies arrive through GrabTo, Kicked and
 * HandleCollision; a shield can absorb them, otherwise they make the role flinch, be pulled or
 * die. A fatal hit goes through KickedWithDir to Die, which hands the body to physics and reports
 * through DelRoleDead. RoleHp, mDraggable and the current state are shared by these paths, and
 * IsAvailable combines them.
 */
#include "enemies/Role.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "enemies/Emoji.h"
#include "enemies/RoleStateAttack.h"
#include "enemies/RoleStateHit.h"
#include "enemies/RoleStateStand.h"
#include "enemies/RoleStateVictory.h"
#include "enemies/RoleStateWait.h"
#include "enemies/RoleStateWalk.h"
#include "enemies/Shield.h"
#include "flow/ConstInt.h"
#include "flow/PlayerData.h"
#include "framework/ResourceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/EffectPool.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace {
// Declared ahead because the registration below takes its address.
bool CheckRole(const Role& pRole, LoadContext& ctx);
} // namespace

KL_REGISTER(Role, KickableUnit) {
    t.Field("mEquipmentRigids", &Role::mEquipmentRigids);
    t.Field("mShields", &Role::mShields);
    t.Field("IsHostage", &Role::IsHostage);
    t.Field("IsFemale", &Role::IsFemale);
    t.Field("IsBoss", &Role::IsBoss);
    t.Field("InitStay", &Role::InitStay);
    // A role of 0 hit points could never wake or die, so its room could never clear.
    t.Field("RoleHp", &Role::RoleHp).Min(1);
    t.Field("MoveSpeed", &Role::MoveSpeed).Min(0);
    t.Field("AttackDistance", &Role::AttackDistance).Min(0);
    t.Field("AttackCD", &Role::AttackCD).Min(0);
    t.Field("isGodLike", &Role::isGodLike);
    t.Check(&CheckRole);
}

namespace {

constexpr const char* kBloodFXPath = "Prefabs/FX/BlooddeadEnemy";
constexpr const char* kGrabName = "Grab";
constexpr const char* kHeadName = "head";
constexpr const char* kFaceTransName = "FaceTrans";

// Finds the bone that becomes mBodyTrans, where the drag handle attaches and blood appears. The
// match is exact, so a rig that names its pelvis otherwise needs its name added here.
bool IsPelvisName(const std::string& name) {
    return name == "pelvis" || name == "basic_rig Pelvis" || name == "hips_s";
}

// Builds the path from the node upwards, leaving out the root: a FaceTrans on a head under pelvis
// gives "pelvis/head/FaceTrans". The root itself gives an empty path.
std::string PathBelow(const Transform* pRoot, const Transform* pNode) {
    std::string path;
    for (const Transform* t = pNode; t && t != pRoot; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path;
}

// The controller plays a state named after every trigger of RoleACTrigger, and nothing else.
bool CheckController(const Animator& pAnimator, LoadContext& ctx) {
    // Set before the first test so that each failure below names this field.
    ctx.field = "Animator.Controller";
    const AnimatorController* controller = pAnimator.Controller.get();
    if (!controller) return ctx.Fail("a role needs an animation controller");
    const auto& triggers = KlEnumTable(static_cast<RoleACTrigger*>(nullptr)).entries;
    // SetACTrigger uses the enum's names both as trigger names and as state names, so the
    // controller must have both for every entry.
    for (const auto& [name, value] : triggers) {
        if (controller->TriggerIndex(name) < 0)
            return ctx.Fail(fmt::format("missing animation trigger '{}'", name));
        if (controller->StateIndex(name) < 0)
            return ctx.Fail(fmt::format("missing animation state '{}'", name));
    }
    // The reverse check: a state that matches no enum entry is refused too.
    for (const AnimatorState& state : controller->States) {
        bool known = std::any_of(triggers.begin(), triggers.end(),
                                 [&](const auto& t) { return t.first == state.Name; });
        if (!known) return ctx.Fail(fmt::format("unknown state name '{}'", state.Name));
    }
    return true;
}

// The first bone named "head" at or below pNode, depth first.
const Transform* FindHead(const Transform* pNode) {
    if (pNode->gameObject()->name == kHeadName) return pNode;
    for (int i = 0; i < pNode->childCount(); ++i) {
        if (const Transform* head = FindHead(pNode->GetChild(i))) return head;
    }
    return nullptr;
}

bool CheckFaces(const Transform* pRoot, LoadContext& ctx) {
    const Transform* head = FindHead(pRoot);
    const Transform* faces = head ? head->Find(kFaceTransName) : nullptr;
    // Faces are optional, and ChangeFace does nothing without them. When present, four children
    // fail while five or more pass, since ChangeFace picks a face by its index.
    if (!faces || faces->childCount() >= kEnemyEmojiCount) return true;
    ctx.object += "/" + PathBelow(pRoot, faces);
    ctx.field = "children";
    return ctx.Fail(fmt::format("{} faces, a role needs {} (Normal, Sexy, Angry, Hurt, Dead)",
                                faces->childCount(), kEnemyEmojiCount));
}

bool CheckRole(const Role& pRole, LoadContext& ctx) {
    // Inactive objects are searched too, as in AwakeInit, so both look at the same animator.
    const Animator* animator = pRole.GetComponentInChildren<Animator>(true);
    if (!animator) {
        ctx.field = "Animator";
        return ctx.Fail("a role needs an Animator on or below its object");
    }
    if (!CheckController(*animator, ctx)) return false;
    return CheckFaces(pRole.transform(), ctx);
}

// Whether a component is exactly of a final type: one type comparison where a cast would
// compare names along the component's whole class chain, for walks over every rag-doll part.
template <class T> bool IsExactly(const Component& c) {
    // Comparing typeid would miss a derived class, so the type must be one that cannot have any.
    static_assert(std::is_final_v<T>);
    return typeid(c) == typeid(T);
}

template <class T> bool HasExactly(const GameObject& go) {
    return std::any_of(go.Components().begin(), go.Components().end(),
                       [](const auto& c) { return IsExactly<T>(*c); });
}

// The first component of a final type at or below `go`, inactive objects included, in the
// order a search of the children gives.
template <class T> T* FindExactly(const GameObject& go) {
    for (const auto& c : go.Components()) {
        if (IsExactly<T>(*c)) return static_cast<T*>(c.get());
    }
    for (const auto& child : go.Children()) {
        if (T* t = FindExactly<T>(*child)) return t;
    }
    return nullptr;
}

// The active renderers at and below `go` that are not part of a shield or the emoji, in the
// order a search of the children gives them; `inside` is whether `go` sits in such a part.
void CollectBodyRenderers(const GameObject& go, bool inside, std::vector<Ref<MeshRenderer>>& out) {
    // An inactive object ends the walk for everything below it.
    if (!go.activeSelf()) return;
    // All components are looked at before any renderer is taken, so a MeshRenderer listed ahead of
    // the Shield on the same object is still left out. The flag is passed by value: it covers the
    // objects below but not the siblings.
    for (const auto& c : go.Components())
        inside = inside || IsExactly<Shield>(*c) || IsExactly<Emoji>(*c);
    if (!inside) {
        for (const auto& c : go.Components()) {
            if (IsExactly<MeshRenderer>(*c)) out.push_back(static_cast<MeshRenderer*>(c.get()));
        }
    }
    for (const auto& child : go.Children())
        CollectBodyRenderers(*child, inside, out);
}

} // namespace

// Set-up -------------------------------------------------------------------------------------

void Role::AwakeInit() {
    KickableUnit::AwakeInit();
    mTrans = transform();
    mAgent = GetComponent<NavMeshAgent>();
    mAnimator = GetComponentInChildren<Animator>(true);
    mBody = GetComponent<Rigidbody>();
    mCol = GetComponent<Collider>();
    mEmoji = FindExactly<Emoji>(*gameObject());
    // The walk tests each object's own flag and starts at the role, so an inactive ancestor has to
    // be caught here. For the same reason a shield or emoji above the role is looked up through
    // the parent.
    if (gameObject()->activeInHierarchy()) {
        GameObject* parent = gameObject()->Parent();
        bool inside =
            parent && (parent->GetComponentInParent<Shield>() || parent->GetComponentInParent<Emoji>());
        CollectBodyRenderers(*gameObject(), inside, mRenderers);
    }
    // Each body renderer gets its own material now, while the level loads, so greying the body
    // at death makes nothing new mid-fight.
    for (const Ref<MeshRenderer>& r : mRenderers)
        r->material();
    // Needed before the next two calls: InitDollBodies leaves out the bodies under the handle, and
    // InitShiled falls back to it as the grab point.
    mMainDragTrans = mTrans->Find(kGrabName);
    InitDollBodies();
    InitShiled();
    mFSM = std::make_unique<FSM<Role>>(this);
    PrepareStates();
    // mFaceTrans is found by AddHitParts during InitDollBodies, so this has to follow it. Child
    // order is kept because the index in mFaces is the EnemyEmoji value.
    if (Transform* faces = mFaceTrans.Get()) {
        for (int i = 0; i < faces->childCount(); ++i)
            mFaces.push_back(faces->GetChild(i)->gameObject());
    }
    Freeze();
    // Used as the impulse for the body's burst at death and for dropped equipment. HandleCollision
    // later replaces it with a value taken from the striker's speed.
    mKickForce = IsBoss ? 40.0f : 30.0f;
    mBloodFX = ResourceManager::Instance()->LoadRes<Prefab>(kBloodFXPath);
    // Starts the role with its main collider solid and the rag-doll's colliders off.
    SetColTrigger(false);
}

// Every state a role enters is made at set-up, so none is first made mid-fight.
void Role::PrepareStates() {
    // The names are the same TypeNameOf strings that SwitchState receives; a state added to the
    // role belongs in this list too.
    for (const std::string& state :
         {TypeNameOf<RoleStateStand>(), TypeNameOf<RoleStateWalk>(), TypeNameOf<RoleStateAttack>(),
          TypeNameOf<RoleStateHit>(), TypeNameOf<RoleStateWait>(), TypeNameOf<RoleStateVictory>()})
        mFSM->Prepare(state);
}

// Collects the rigidbodies below the animator as a resting rag-doll, kinematic and without
// colliders, until SetDollBodiesActive wakes them. Parts other than equipment also join the shared
// strike and landing groups. Runs once, since it adds components and appends to mDollBodies.
void Role::InitDollBodies() {
    mHAttrList = std::make_shared<HittableAttrGroup>();
    mHMDList = std::make_shared<HitMapDetectorGroup>();
    Animator* animator = mAnimator.Get();
    GameObject* rigRoot = animator ? animator->gameObject() : gameObject();
    for (Rigidbody* rb : rigRoot->GetComponentsInChildren<Rigidbody>()) {
        // The role's own body, shields and whatever hangs under the grab handle are handled
        // elsewhere and must not go limp with the rag-doll.
        if (rb == mBody.Get() || HasExactly<Shield>(*rb->gameObject())) continue;
        if (mMainDragTrans && rb->transform()->IsChildOf(mMainDragTrans.Get())) continue;
        mDollBodies.push_back(rb);
        rb->SetIsKinematic(true);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        for (Collider* c : rb->gameObject()->GetComponents<Collider>())
            c->SetEnabled(false);
        if (IsEquipment(*rb)) continue; // equipment and props carried: no hitting part
        AddHitParts(rb->gameObject());
    }
    // Walks a copy, because InitAttr receives the same list to join and may change it during the
    // loop.
    for (const Ref<HittableAttr>& attr : std::vector<Ref<HittableAttr>>(*mHAttrList)) {
        attr->InitAttr(this, mHAttrList);
        // One strike, shared by all parts of this body: whichever limb hits first spends it for
        // the rest.
        attr->SetActiveCount(1);
    }
    for (const Ref<HitMapDetector>& detector : std::vector<Ref<HitMapDetector>>(*mHMDList))
        detector->InitDetector(mHMDList);
    FixedJoint* handle = mMainDragTrans ? mMainDragTrans->GetComponent<FixedJoint>() : nullptr;
    // mBodyTrans was set by AddHitParts in the loop above if a part had a pelvis name.
    if (!mBodyTrans) {
        Debug::LogWarning(
            "Role '{}': no pelvis bone; the drag handle holds nothing and blood shows at the role",
            gameObject()->name);
        if (handle) handle->SetEnabled(false);
        return;
    }
    if (handle) handle->connectedBody = mBodyTrans->GetComponent<Rigidbody>();
}

// Listed equipment (its shape may be built of child meshes), or a carried prop: a body that is
// itself a mesh.
bool Role::IsEquipment(const Rigidbody& pBody) const {
    const bool listed = std::any_of(mEquipmentRigids.begin(), mEquipmentRigids.end(),
                                    [&pBody](const Ref<Rigidbody>& rb) { return rb.Get() == &pBody; });
    return listed || HasExactly<MeshRenderer>(*pBody.gameObject());
}

void Role::AddHitParts(GameObject* pPart) {
    mHAttrList->push_back(pPart->AddComponent<HittableAttr>());
    HitMapDetector* detector = pPart->AddComponent<HitMapDetector>();
    // Holds a Ref and tests it, so a report that comes after the role is gone does nothing.
    detector->DelHit = [role = Ref<Role>(this)](int pType) {
        if (role) role->OnHitMap(pType);
    };
    mHMDList->push_back(detector);
    const std::string& name = pPart->name;
    if (IsPelvisName(name)) {
        // If several parts carry a pelvis name, the last one visited is kept.
        mBodyTrans = pPart->transform();
    } else if (name == kHeadName) {
        // Reached just for a head that has a rigidbody of its own and is not equipment. Without a
        // FaceTrans child the result is null and ChangeFace returns at once.
        mFaceTrans = pPart->transform()->Find(kFaceTransName);
    }
}

// Shields --------------------------------------------------------------------------------------

void Role::InitShiled() {
    // Dead references go first because the front shield is used below without a null test.
    std::erase_if(mShields, [](const Ref<Shield>& s) { return !s; });
    for (const Ref<Shield>& s : mShields)
        s->Init();
    SetGrabTrans(mShields.empty() ? nullptr : mShields.front().Get());
}

// Makes the front shield the grab point and wakes it, or falls back to the role's own handle when
// none is left. The shield also forwards its collisions to the role, whose own OnCollisionEnter
// stays quiet while mShields has entries.
void Role::SetGrabTrans(Shield* pFront) {
    if (!pFront) {
        mRealGrabTrans = mMainDragTrans;
        return;
    }
    mRealGrabTrans = pFront->transform();
    pFront->Active();
    pFront->DelCollisionEnter = [role = Ref<Role>(this)](const Collision& pCollision) {
        if (role) role->HandleCollision(pCollision);
    };
}

// Returns true when a shield took the hit, whether it held or was used up. With two shields, a
// Parry that returns true removes the first and brings the second to the front, yet that hit still
// costs the role nothing.
bool Role::UseShield() {
    std::erase_if(mShields, [](const Ref<Shield>& s) { return !s; });
    if (mShields.empty()) return false;
    if (!mShields.front()->Parry()) return true;
    mShields.erase(mShields.begin());
    SetGrabTrans(mShields.empty() ? nullptr : mShields.front().Get());
    return true;
}

// Waking, freezing, moving ---------------------------------------------------------------------

bool Role::IsAvailable() const {
    // A flinching role is left out, so a further kick or collision does not cost it another hit
    // point until it leaves that state.
    return mDraggable && RoleHp >= 1 && CurrentStateName() != TypeNameOf<RoleStateHit>();
}

const std::string& Role::CurrentStateName() const {
    // Static, so callers can hold the returned reference even before set-up has made the state
    // machine.
    static const std::string kNone;
    return mFSM ? mFSM->CurrentState() : kNone;
}

void Role::SwitchState(const std::string& pState) {
    if (mFSM) mFSM->ChangeState(pState);
}

void Role::FixedUpdate() {
    if (mFSM) mFSM->Execute(Time::deltaTime);
}

void Role::WakeUp() {
    if (RoleHp <= 0 || !mFSM) return; // not set up yet (its object was never active)
    // Set before the early returns below, so hostages and roles told to stay can be hit too,
    // though they do not start walking.
    mDraggable = true;
    if (IsHostage) {
        if (Emoji* emoji = mEmoji.Get()) emoji->ShowEmoji(EmojiType::Cry);
        return;
    }
    if (InitStay) return;
    SwitchState(TypeNameOf<RoleStateWalk>());
}

void Role::Freeze() {
    // Any living, awake role on its feet, flinching ones too: a flinch that recovered after the
    // game was over would strike a dead player.
    if (!mDraggable || RoleHp < 1 || mGrabbed || !mFSM) return;
    NavMeshAgent* agent = mAgent.Get();
    if (agent && agent->isOnNavMesh()) {
        // A destination at its own position ends the current path; the zero speed stops what
        // movement is left.
        agent->SetDestination(mTrans->position());
        agent->speed = 0;
    }
    SwitchState(TypeNameOf<RoleStateWait>());
}

void Role::Attack() {
    SwitchState(TypeNameOf<RoleStateAttack>());
}

void Role::Win() {
    // A dead, flinching or not yet woken role does not celebrate.
    if (!IsAvailable()) return;
    if (Emoji* emoji = mEmoji.Get()) emoji->ShowEmoji(IsFemale ? EmojiType::Kiss : EmojiType::Happy);
    SwitchState(TypeNameOf<RoleStateVictory>());
}

void Role::SetDestination(const Vector3& pPos) {
    NavMeshAgent* agent = mAgent.Get();
    if (agent && agent->isOnNavMesh()) agent->SetDestination(pPos);
}

void Role::SetSpeed(float pSpeed) {
    NavMeshAgent* agent = mAgent.Get();
    if (!agent) return;
    agent->speed = pSpeed;
    // At speed 0 the agent also stops driving the object's position.
    agent->updatePosition = pSpeed > 0;
}

// Switches two sets of colliders in opposite ways: false gives a solid main collider with the
// limbs' off, true makes the main one a trigger and turns the limbs' on. Both solid at once would
// make the body collide with itself.
void Role::SetColTrigger(bool pIsTrigger) {
    if (Collider* col = mCol.Get()) col->SetIsTrigger(pIsTrigger);
    for (const Ref<Rigidbody>& rb : mDollBodies) {
        if (!rb) continue;
        rb->gameObject()->ForEachComponent<Collider>(
            [pIsTrigger](Collider* c) { c->SetEnabled(pIsTrigger); });
    }
}

void Role::SetDollBodiesActive(bool pActive) {
    // The animator goes off while physics moves the bones; otherwise it would keep writing its own
    // pose over them.
    if (Animator* animator = mAnimator.Get()) animator->SetEnabled(!pActive);
    for (const Ref<Rigidbody>& rb : mDollBodies) {
        if (!rb || rb == mBody) continue;
        rb->SetIsKinematic(!pActive);
        rb->gameObject()->ForEachComponent<Collider>([pActive](Collider* c) { c->SetEnabled(pActive); });
    }
}

void Role::SetACTrigger(RoleACTrigger pTrigger) {
    Animator* animator = mAnimator.Get();
    if (!animator) return;
    // States are looked up by bare name: no path text is built on every trigger.
    for (const auto& [name, value] : KlEnumTable(static_cast<RoleACTrigger*>(nullptr)).entries) {
        // Clears requests the animator has not used yet, so an older trigger cannot fire after the
        // new one. Testing for a state works because triggers and states share their names.
        if (animator->HasState(0, name)) animator->ResetTrigger(name);
    }
    animator->SetTrigger(EnumName(pTrigger));
}

bool Role::ReachTarget(const Collider* pTargetCollider, float pRadius) const {
    if (!pTargetCollider) return false;
    Vector3 self = transform()->position();
    Vector3 closest = pTargetCollider->ClosestPoint(self);
    closest.y = self.y;
    float radius = pRadius > 0 ? pRadius : AttackDistance;
    return (closest - self).sqrMagnitude() <= radius * radius;
}

bool Role::ReachTarget(const Transform* pTrans, float pRadius) const {
    if (!pTrans) return false;
    Vector3 self = transform()->position();
    // Measured to the object's origin, so a wide target counts as further away than with the
    // collider version.
    Vector3 target = pTrans->position();
    target.y = self.y;
    float radius = pRadius > 0 ? pRadius : AttackDistance;
    return (target - self).sqrMagnitude() <= radius * radius;
}

void Role::FaceTowards(const Vector3& pTarget) {
    Vector3 flat = pTarget - transform()->position();
    flat.y = 0;
    // A target straight above or below leaves no direction to look in; the limit is a distance of
    // 1 mm on the level.
    if (flat.sqrMagnitude() < 1e-6f) return;
    Quaternion facing = Quaternion::LookRotation(flat);
    // Every write re-marks the whole rig below; a role already facing its target is left be.
    if (Quaternion::Angle(facing, transform()->rotation()) < 0.05f) return;
    transform()->SetRotation(facing);
}

// With a female player, whatever face was asked for becomes Sexy unless pIgnoreSex is set.
// HandleGrab and KickedWithDir pass false, so their Hurt gives way to it.
void Role::ChangeFace(EnemyEmoji pEmoji, bool pIgnoreSex) {
    if (!mFaceTrans) return;
    if (!pIgnoreSex) {
        PlayerData* data = PlayerData::Instance();
        if (data && data->IsFemale()) pEmoji = EnemyEmoji::Sexy;
    }
    for (size_t i = 0; i < mFaces.size(); ++i) {
        if (GameObject* face = mFaces[i].Get())
            face->SetActive(static_cast<int>(i) == static_cast<int>(pEmoji));
    }
}

// Drops one piece per call, from the front of the list, and throws it out behind the role.
void Role::DropEquipment() {
    std::erase_if(mEquipmentRigids, [](const Ref<Rigidbody>& rb) { return !rb; });
    if (mEquipmentRigids.empty()) return;
    Rigidbody* piece = mEquipmentRigids.front().Get();
    mEquipmentRigids.erase(mEquipmentRigids.begin());
    // Leaves the rag-doll as well, so later calls that switch or throw the doll's bodies no longer
    // touch this piece.
    std::erase(mDollBodies, Ref<Rigidbody>(piece));
    // Detached before it turns dynamic, so the role's movement no longer carries it along.
    piece->transform()->SetParent(nullptr);
    piece->SetIsKinematic(false);
    // Set-up switched its collider off with the rag-doll's; a loose piece must land on the floor.
    piece->gameObject()->ForEachComponent<Collider>([](Collider* c) { c->SetEnabled(true); });
    piece->AddForce(-mTrans->forward() * mKickForce, ForceMode::Impulse);
}

// Grab, kick, hits ------------------------------------------------------------------------------

void Role::HandleGrab() {
    KickableUnit::HandleGrab();
    if (IsHostage) {
        if (Emoji* emoji = mEmoji.Get()) emoji->ShowEmoji(EmojiType::None);
    }
    ChangeFace(EnemyEmoji::Hurt, false);
    // Turns the main collider into a trigger before the limbs go loose inside it, so that it does
    // not push them out.
    SetColTrigger(true);
    SetDollBodiesActive(true);
    // A running agent would go on steering the object against the hand that holds it.
    if (NavMeshAgent* agent = mAgent.Get()) agent->SetEnabled(false);
    if (mMainDragTrans) mMainDragTrans->gameObject()->SetActive(true);
    // From here Freeze leaves the role alone.
    mGrabbed = true;
    SwitchState("");
}

// False means the role is not pulled in: a shield took the grab, or a role with hit points to
// spare lost one and flinched. From 3 hit points, two grabs bring it to 1 and the third pulls it.
bool Role::GrabTo(const Vector3& pPos, float pTime, std::function<void()> pDelComplete) {
    if (UseShield()) return false;
    if (RoleHp < 2) return KickableUnit::GrabTo(pPos, pTime, std::move(pDelComplete));
    --RoleHp;
    SwitchState(TypeNameOf<RoleStateHit>());
    return false;
}

void Role::Kicked(Transform* pKickerTrans) {
    // Comes before the availability test, so a shield takes the kick even while the role is
    // flinching. Past this line no shield is left, so the second UseShield in KickedWithDir finds
    // none and a kick is not charged twice.
    if (UseShield()) return;
    if (!IsAvailable()) return;
    KickableUnit::Kicked(pKickerTrans);
    if (!pKickerTrans) return;
    // Tilts the kick upwards so the body lifts off: a kicker facing (0, 0, 1) gives (0, 0.2, 1),
    // about (0, 0.196, 0.981) once normalized.
    KickedWithDir(pKickerTrans->forward().normalized() + pKickerTrans->up() * 0.2f);
}

void Role::KickedWithDir(Vector3 pDirection) {
    // HandleCollision comes here without having asked the shields, so the check is needed again.
    if (UseShield()) return;
    ChangeFace(EnemyEmoji::Hurt, false);
    --RoleHp;
    if (RoleHp >= 1) {
        SwitchState(TypeNameOf<RoleStateHit>());
        return;
    }
    // Die comes first because it frees the bodies: an impulse on a body that is still kinematic
    // has no effect.
    Die();
    DieBurst(pDirection.normalized());
}

void Role::DieBurst(const Vector3& pDirection) {
    for (const Ref<Rigidbody>& rb : mDollBodies) {
        if (!rb) continue;
        // Clears what speed the limbs had, so the throw depends on the kick alone.
        rb->SetVelocity(Vector3::zero());
        // Every body gets the same impulse, so light parts fly faster: at 30, a mass of 3 leaves
        // at 10 m/s and a mass of 1 at 30 m/s.
        rb->AddForce(pDirection * mKickForce, ForceMode::Impulse);
    }
    SetGrey();
    if (mBloodFX) {
        Transform* parent = BloodParent();
        EffectPool::Spawn(mBloodFX, parent->position(), parent->rotation(), parent);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Enemy_Die, 1);
}

Transform* Role::BloodParent() const {
    // The pelvis moves with the rag-doll, so blood follows the falling body; the role's object
    // stands in when there is no pelvis.
    return mBodyTrans ? mBodyTrans.Get() : mTrans.Get();
}

void Role::Die() {
    // God-like applies to hostages only: an enemy that could not die would keep its room open.
    if (isGodLike && IsHostage) {
        // Makes the role unavailable without a death: DelRoleDead is not called and its hit points
        // stay as they are.
        mDraggable = false;
        return;
    }
    SetColTrigger(true);
    if (mMainDragTrans) mMainDragTrans->gameObject()->SetActive(false);
    // A tween still moving the role would work against the physics that now owns the body.
    Tween::Kill(mTrans.Get(), false);
    // Set here as well, so a direct call to Die leaves the role dead whatever hit points it had.
    RoleHp = 0;
    if (NavMeshAgent* agent = mAgent.Get()) agent->SetEnabled(false);
    if (Collider* col = mCol.Get()) col->SetEnabled(false);
    EnableHitAttrs();
    // No state may walk or attack for a corpse.
    if (mFSM) mFSM->SetActive(false);
    // Taken out before the call, so a listener that leads back into Die finds no callback and the
    // death is reported once. The local copy also keeps the callback alive while it runs.
    Del<> dead = DelRoleDead;
    DelRoleDead = nullptr;
    dead();
}

void Role::EnableHitAttrs() {
    SetDollBodiesActive(true);
    // Switching on any member switches on the whole group, so the first one is enough.
    if (!mHAttrList->empty() && mHAttrList->front()) mHAttrList->front()->Active();
    // The landing detectors wake 0.2 s later, so touching the floor it stood on does not count as
    // the landing that ends its strikes.
    Invoke(&Role::DelayActiveHMD, 0.2f);
}

void Role::DelayActiveHMD() {
    for (const Ref<HitMapDetector>& d : *mHMDList) {
        if (d) d->Active();
    }
}

void Role::OnHitMap(int pType) {
    // Type 0, a later map contact, is dropped: the first contact has already disarmed the group
    // and made its sound.
    if (pType != 1 && pType != 2) return;
    if (!mHAttrList->empty() && mHAttrList->front()) mHAttrList->front()->Deactive();
    // The body's landing is heard: a thud on the scenery, a splash in water.
    PlayImpact(pType == 2 ? SoundType::Fall_Water : SoundType::Kick_Normal, pType == 2 ? 1.0f : 0.5f);
}

void Role::PlayImpact(SoundType pType, float pVolume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(pType, pVolume);
}

void Role::SetGrey() {
    for (const Ref<MeshRenderer>& r : mRenderers) {
        // Changes the material made for this role at set-up. Shields and the emoji keep their
        // colours, since CollectBodyRenderers left them out.
        if (r) r->material()->color = Color(0.5f, 0.5f, 0.5f, 1);
    }
}

void Role::OnCollisionEnter(const Collision& pCollision) {
    if (mShields.empty()) HandleCollision(pCollision);
}

// Decides whether a contact is a strike, then plays it and applies it. The tests run from who was
// hit, through what touched it, to how it moved, and a contact that fails one spends no strike.
void Role::HandleCollision(const Collision& pCollision) {
    if (!IsAvailable()) return;
    Collider* other = pCollision.collider();
    if (!other || !other->attachedRigidbody()) return;
    HittableAttr* attr = other->GetComponent<HittableAttr>();
    if (!attr) return;
    // The striker's own velocity just before the contact (after the step that made it, it has
    // already bounced off): this role's, less this role's relative to the striker. It strikes
    // only while coming at the role: a prop at rest, or one the role pushes ahead as it walks,
    // does not.
    Rigidbody* self = mBody.Get();
    // For a role at (0, 0, 1) and a striker at (0, 0, -6) the relative velocity is (0, 0, 7), and
    // the subtraction gives back (0, 0, -6).
    Vector3 velocity = (self ? self->velocity() : Vector3::zero()) - pCollision.relativeVelocity();
    float speed = velocity.magnitude();
    if (!attr->IsActive()) return;
    // The normal points from the striker to the role, so a positive product means approaching. A
    // contact without points skips this test.
    if (pCollision.contactCount() > 0 && Vector3::Dot(velocity, pCollision.GetContact(0).normal) <= 0) return;
    int layer = other->gameObject()->layer;
    bool layerHurts = layer == ConstInt::LAYER_ROLE || layer == ConstInt::LAYER_DEFAULT ||
                      layer == ConstInt::LAYER_KICKABLE;
    // Written as a negated comparison so that a NaN speed is refused too. The limit also keeps the
    // division by speed below away from zero.
    if (!(speed > 0.2f) || !layerHurts) return;
    // A speed of 15 plays at 0.5; below 9 the volume stays at 0.3 and from 30 on it is 1.
    PlayImpact(SoundType::Kick_Normal, Mathf::Clamp(speed / 30, 0.3f, 1)); // louder the faster it came
    // A hostage struck by another role's body flinches but loses no hit point.
    if (IsHostage && layer == ConstInt::LAYER_ROLE) {
        SwitchState(TypeNameOf<RoleStateHit>());
    } else {
        // Set before KickedWithDir, whose burst uses it if this hit kills: speed 12 gives 12, 2
        // gives 5 and 50 gives 30.
        mKickForce = Mathf::Clamp(speed, 5, 30);
        KickableUnit::Kicked(other->transform());
        KickedWithDir(velocity / speed);
    }
    // The strike is spent whether the role flinched, died or had a shield take it.
    attr->ReduceActiveCount();
}

void Role::FallDown(const Collision&) {
    if (Rigidbody* body = mBody.Get()) body->AddForce(mTrans->up() * -0.1f, ForceMode::Impulse);
}

Emoji* Role::RoleEmoji() const {
    return mEmoji.Get();
}
Rigidbody* Role::MainBody() const {
    return mBody.Get();
}
Collider* Role::MainCollider() const {
    return mCol.Get();
}
NavMeshAgent* Role::Agent() const {
    return mAgent.Get();
}
Animator* Role::RoleAnimator() const {
    return mAnimator.Get();
}
