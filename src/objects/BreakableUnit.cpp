/*
 * Swaps a whole piece of scenery for loose pieces when something breaks it. Fragment and
 * AttachRigid prepare the pieces ahead of time, with their bodies asleep. Later OnTriggerEnter
 * asks Breaks about the body that came in, then calls Crumble to switch the whole shape off and
 * wake the pieces, and PushFrom to drive them away from the contact. mRBodies links the steps:
 * AttachRigid fills it, or Crumble does if it is still empty.
 */
#include "objects/BreakableUnit.h"

#include "audio/AudioManager.h"
#include "flow/ConstInt.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/demolition/DemolitionRigid.h"
#include "platform/demolition/ShatterTool.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

KL_REGISTER(BreakableUnit, MonoBehaviour) {
    t.Field("CrumbleSound", &BreakableUnit::CrumbleSound)
        .Field("FilterLayer", &BreakableUnit::FilterLayer)
        .Field("NeedShatter", &BreakableUnit::NeedShatter)
        .Field("NeedDeadEnemy", &BreakableUnit::NeedDeadEnemy)
        .Field("BreakUnitMat", &BreakableUnit::BreakUnitMat);
}

namespace {
constexpr float kCarveStationaryTime = 5;
constexpr float kExplodeLift = 0.5f;
} // namespace

void BreakableUnit::Awake() {
    mCols.clear();
    // Only colliders on the unit's own object are kept, the ones Crumble switches off; those of
    // the pieces are not touched.
    for (Collider* col : gameObject()->GetComponents<Collider>())
        mCols.emplace_back(col);
    mObstacle = GetComponent<NavMeshObstacle>();
    if (NavMeshObstacle* obstacle = mObstacle.Get()) {
        obstacle->carving = true;
        obstacle->carveOnlyStationary = true;
        obstacle->carvingTimeToStationary = kCarveStationaryTime;
    }
}

void BreakableUnit::Fragment() {
    for (ShatterTool* tool : GetComponentsInChildren<ShatterTool>()) {
        tool->SetInnerMaterial(BreakUnitMat);
        tool->Fragment();
        // The source would otherwise remain beside its pieces. Being inactive, it is also passed
        // over by AttachRigid if it is a direct child.
        tool->gameObject()->SetActive(false);
    }
}

void BreakableUnit::AttachRigid() {
    mRBodies.clear();
    Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i)->gameObject();
        // A nested breakable unit looks after its own pieces and must not fall with this one.
        if (!child->activeSelf() || child->GetComponent<BreakableUnit>()) continue;
        DemolitionRigid* rigid = child->GetComponent<DemolitionRigid>();
        if (!rigid) rigid = child->AddComponent<DemolitionRigid>();
        // Set up to stay still: nothing is initialized or awake until Crumble does both.
        rigid->initialization = DemolitionInitialization::OnDemand;
        rigid->simulation = DemolitionSimulation::Sleeping;
        rigid->demolitionType = DemolitionType::None;
        // A child with its own renderer is a single piece; one without is treated as the parent of
        // several, and its scale is reset to one.
        if (child->GetComponent<MeshRenderer>()) {
            rigid->objectType = DemolitionObjectType::Mesh;
        } else {
            rigid->objectType = DemolitionObjectType::MeshRoot;
            child->transform()->SetLocalScale(Vector3::one());
        }
        mRBodies.emplace_back(rigid);
    }
}

// The order of the tests matters. A filtered layer wins over everything, even the player's tag.
// Next, with NeedDeadEnemy set, a role whose body is still kinematic is refused. The two tags then
// break the unit at any speed, and anything else needs a body moving faster than BREAK_SPEED.
bool BreakableUnit::Breaks(Collider* pOther) const {
    if (!pOther) return false;
    GameObject* other = pOther->gameObject();
    if (FilterLayer & LayerMask::Bit(other->layer)) return false;
    Rigidbody* body = pOther->attachedRigidbody();
    if (other->layer == ConstInt::LAYER_ROLE && NeedDeadEnemy && body && body->isKinematic()) return false;
    if (other->tag == "Player" || other->tag == "Kickable") return true;
    return body && body->velocity().magnitude() > BREAK_SPEED;
}

void BreakableUnit::OnTriggerEnter(Collider* pOther) {
    if (!Breaks(pOther)) return;
    // Crumble has to come first, as it initializes and wakes the bodies that PushFrom then pushes.
    // With false it applies no force of its own.
    Crumble(false, TRIGGER_FORCE);
    PushFrom(pOther->ClosestPoint(transform()->position()), TRIGGER_FORCE);
}

// A body fast enough to pass through before the pieces come alive would leave them standing
// as if whole: the pieces are pushed away from where it came in.
void BreakableUnit::PushFrom(const Vector3& pPoint, float pForce) const {
    for (const Ref<DemolitionRigid>& entry : mRBodies) {
        DemolitionRigid* rigid = entry.Get();
        if (!rigid) continue;
        for (Rigidbody* body : rigid->rigidBodies())
            body->AddExplosionForce(pForce, pPoint, EXPLODE_RADIUS, 0, ForceMode::Impulse);
    }
}

void BreakableUnit::Crumble(bool pExplode, float pExplodeForce) {
    mCrumbled = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(CrumbleSound, 1);
    for (const Ref<Collider>& col : mCols) {
        // With these off, the next body to enter makes no contact with them and does not crumble
        // the unit again.
        if (Collider* c = col.Get()) c->SetEnabled(false);
    }
    // The obstacle goes with the whole shape, so it no longer blocks paths where the unit stood.
    if (NavMeshObstacle* obstacle = mObstacle.Get()) obstacle->SetEnabled(false);
    // A unit that was not prepared by AttachRigid looks up its pieces here, on its first crumble.
    if (mRBodies.empty()) {
        for (DemolitionRigid* rigid : GetComponentsInChildren<DemolitionRigid>(true))
            mRBodies.emplace_back(rigid);
    }
    for (const Ref<DemolitionRigid>& entry : mRBodies) {
        DemolitionRigid* rigid = entry.Get();
        if (!rigid) continue;
        // Needed before rigidBodies is read, since the pieces were set to initialize on demand.
        rigid->Initialize();
        // Asleep, the pieces would hang in place as if whole; awake they fall apart.
        for (Rigidbody* body : rigid->rigidBodies())
            body->WakeUp();
        if (pExplode) Explode(rigid, pExplodeForce);
    }
}

// Pushes the entry's bodies out from just above the unit's centre: every body below a mesh
// root, or the piece's own body.
void BreakableUnit::Explode(DemolitionRigid* pEntry, float pExplodeForce) const {
    // A unit at height 1 is pushed from height 1.5.
    Vector3 center = transform()->position() + Vector3::up() * kExplodeLift;
    std::vector<Rigidbody*> bodies;
    if (pEntry->objectType == DemolitionObjectType::MeshRoot) {
        bodies = pEntry->rigidBodies();
    } else if (Rigidbody* own = pEntry->GetComponent<Rigidbody>()) {
        bodies.push_back(own);
    }
    for (Rigidbody* body : bodies)
        body->AddExplosionForce(pExplodeForce, center, EXPLODE_RADIUS, 0, ForceMode::Impulse);
}
