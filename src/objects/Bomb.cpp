/*
 * Turns a kick or a hard hit into one explosion. Kicked pushes the body and arms the bomb a moment
 * later; OnCollisionEnter then decides whether a contact sets it off. GoOff marks it spent and
 * calls Explode, whose blast runs through the map to the current room and may kick other bombs,
 * which arm in turn.
 */
#include "objects/Bomb.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/NativeTool.h"
#include "enemies/HittableAttr.h"
#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/EffectPool.h"

KL_REGISTER(Bomb, NormalKickable) {
    Bomb::Describe(t);
}

namespace {
// Seconds between the kick and arming. Contacts within that time do not set the bomb off unless a
// kicked body strikes it.
constexpr float kArmDelay = 0.05f;
}

void Bomb::Describe(TypeBuilder<Bomb>& t) {
    t.Field("AffectRadius", &Bomb::AffectRadius).Min(0).Field("mExplodeFX", &Bomb::mExplodeFX);
}

Bomb::Bomb() {
    mKickForce = 30;
    mAlwaysKickable = false;
}

void Bomb::AwakeInit() {
    NormalKickable::AwakeInit();
    mCol = GetComponent<BoxCollider>();
}

void Bomb::Kicked(Transform* pKickerTrans) {
    if (mGoneOff) return;
    KickBody(pKickerTrans);
    Invoke(&Bomb::Arm, kArmDelay);
}

void Bomb::OnCollisionEnter(const Collision& pCollision) {
    if (mGoneOff) return;
    // Once armed, a contact with anything at any speed is enough.
    if (mIsActive) {
        GoOff();
        return;
    }
    if (!StruckByKickedBody(pCollision)) return;
    GameObject* other = pCollision.gameObject();
    Debug::LogDebug("pCollision{}", other ? other->name : std::string());
    GoOff();
}

// A body kicked earlier (a kicked enemy's part, a kicked bomb) hitting the bomb hard. The
// impact speed is taken from before the contact: afterwards the striker has already given its
// speed to the bomb, and a heavy striker would read as slow.
bool Bomb::StruckByKickedBody(const Collision& pCollision) {
    Collider* other = pCollision.collider();
    Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return false;
    HittableAttr* attr = other->GetComponent<HittableAttr>();
    if (!attr || !attr->HasBeenKicked()) return false;
    // The larger of the two speeds counts: a striker now at 1 m/s with a relative speed of 5
    // passes, while exactly 3 does not.
    float speed = std::max(body->velocity().magnitude(), pCollision.relativeVelocity().magnitude());
    return speed > TRIGGER_SPEED;
}

void Bomb::GoOff() {
    // Set before Explode, so a contact or kick that the blast causes finds the bomb already spent.
    mGoneOff = true;
    if (BoxCollider* col = mCol.Get()) col->SetEnabled(false);
    mIsActive = false;
    Explode();
}

void Bomb::Explode() {
    Ref<Bomb> self(this);
    EffectPool::Spawn(mExplodeFX, transform()->position(), Quaternion::identity());
    BurstMesh();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(SoundType::Bomb_Explode, 1);
        if (audio->mIsVibrateOn) NativeTool::Shake(static_cast<int>(ShakeType::Heavy), 1);
    }
    MapManager* map = GameManager::Instance()->CurMap.Get();
    // self is tested here because the steps above may have removed the bomb, and its transform is
    // needed as the kicker.
    if (map && self) map->KickAround(transform(), AffectRadius);
}
