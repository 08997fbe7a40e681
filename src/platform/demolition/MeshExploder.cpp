/*
 * Explode builds a separate root holding a MeshExplosion and its visual pieces, drawing every
 * random value from one seeded generator. From then on MeshExplosion::Update drives the burst: it
 * ages it, steps each piece with simple hand-written motion instead of the physics engine, fades
 * the shared material and finally destroys the root. Nothing links back to the exploder, so the
 * exploded object can go away while the burst is running.
 */
#include "platform/demolition/MeshExploder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

KL_REGISTER(MeshExploder, MonoBehaviour) {
    t.Field("pieceCount", &MeshExploder::pieceCount).Range(1, 256);
    t.Field("speed", &MeshExploder::speed).Min(0);
    t.Field("pieceSize", &MeshExploder::pieceSize).Range(0.01, 1);
    t.Field("spin", &MeshExploder::spin).Min(0);
    t.Field("lifetime", &MeshExploder::lifetime).Min(0.05);
    t.Field("fadeTime", &MeshExploder::fadeTime).Min(0);
    t.Field("gravity", &MeshExploder::gravity);
    t.Field("seed", &MeshExploder::seed);
}

KL_REGISTER(MeshExplosion, MonoBehaviour) {}

namespace {

constexpr float kBounce = 0.3f;     // vertical speed kept by a bounce
constexpr float kFriction = 0.6f;   // horizontal speed and spin kept by a bounce
constexpr float kRestSpeed = 0.05f; // m/s of sliding below which a piece on the ground stops
constexpr float kRestSpin = 5.0f;   // degrees per second of spin below which it stops turning
constexpr float kInherit = 0.5f;    // share of the exploding body's velocity the pieces keep
constexpr float kGroundProbe = 50;  // metres searched below the burst for the ground

// A small deterministic generator (the burst must not depend on other randomness).
class Rng {
public:
    // Unsigned arithmetic wraps by definition, so a seed gives the same sequence on every
    // platform.
    explicit Rng(uint32_t seed) : mState(seed * 2654435761u + 1u) {}
    float Next01() {
        mState = mState * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, so the result reaches 0 but stays
        // below 1.
        return static_cast<float>(mState >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
    // Braces evaluate left to right, so x, y and z take their draws in a fixed order; a call in
    // parentheses would leave that order to the compiler.
    Vector3 InBox() { return {Range(-0.5f, 0.5f), Range(-0.5f, 0.5f), Range(-0.5f, 0.5f)}; }

private:
    uint32_t mState;
};

// Top of the first static solid collider below `from` (dynamic bodies and triggers are not ground).
float GroundBelow(const Vector3& from) {
    for (const RaycastHit& hit : Physics::RaycastAll(
             from, Vector3::down(), kGroundProbe, LayerMask::Everything, QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || hit.collider->attachedRigidbody()) continue;
        return hit.point.y;
    }
    // With no ground in reach the floor lies so far down that the pieces simply keep falling until
    // the burst ends.
    return -1e9f;
}

// The box that bursts: the object's box collider when it has one, else its scaled unit box.
Vector3 BurstSize(const Component& c) {
    Vector3 scale = c.transform()->lossyScale();
    const BoxCollider* box = c.GetComponent<BoxCollider>();
    if (!box) return scale;
    Vector3 s = box->size();
    // A mirrored object has a negative scale; the absolute value keeps these as lengths.
    return {std::abs(s.x * scale.x), std::abs(s.y * scale.y), std::abs(s.z * scale.z)};
}

std::shared_ptr<Material> PieceMaterial(const MeshRenderer* source) {
    // Each burst makes its own material, so fading it leaves the source renderer's material and
    // other bursts alone.
    auto mat = std::make_shared<Material>(Shader::Find("ZELVOGAMES/ItemTransShader"));
    const Material* from = source ? source->drawMaterial() : nullptr;
    mat->color = from ? from->color : Color::white();
    mat->color.a = 1;
    mat->SetFloat("_Alpha", 1);
    return mat;
}

} // namespace

GameObject* MeshExploder::Explode() {
    // The scene test comes before the flag is set, so a call made outside a scene does not use up
    // the single burst.
    if (mExploded || !gameObject()->scene()) return nullptr;
    mExploded = true;
    Transform* self = transform();
    const Vector3 center = self->position();
    const Vector3 size = BurstSize(*this);
    const Quaternion rot = self->rotation();
    const Rigidbody* body = GetComponentInParent<Rigidbody>();
    const Vector3 inherited = body ? body->velocity() * kInherit : Vector3::zero();

    GameObject* root = GameObject::Create(gameObject()->name + "_Burst");
    root->transform()->SetPosition(center);
    MeshExplosion* burst = root->AddComponent<MeshExplosion>();
    burst->gravity = gravity;
    burst->lifetime = lifetime;
    // Without the cap, a lifetime of 0.2 with a fade of 0.5 would start at an opacity of about 0.4
    // instead of 1.
    burst->fadeTime = std::min(fadeTime, lifetime);
    burst->groundY = GroundBelow(center + Vector3::up() * (size.y * 0.5f + 0.01f));

    auto mat = PieceMaterial(GetComponentInChildren<MeshRenderer>());
    burst->material = mat;
    Rng rng(static_cast<uint32_t>(seed));
    // Each pass takes its draws in a fixed order; adding, removing or moving one changes the look
    // of every existing seed.
    for (int i = 0; i < pieceCount; ++i) {
        Vector3 local = rng.InBox();
        Vector3 offset = rot * Vector3{local.x * size.x, local.y * size.y, local.z * size.z};
        float scale = pieceSize * rng.Range(0.7f, 1.3f);
        // Pieces keep the proportions of the burst box: a 2 m side with pieceSize 0.35 and a
        // factor of 1 becomes 0.7 m.
        Vector3 pieceScale = size * scale;

        GameObject* piece = GameObject::Create("Piece", root->transform());
        piece->transform()->SetPositionAndRotation(center + offset, rot);
        piece->transform()->SetLocalScale(pieceScale);
        piece->AddComponent<MeshFilter>()->SetMeshName("Cube");
        piece->AddComponent<MeshRenderer>()->SetMaterial(mat);

        // A piece at the very centre has no outward direction, so it goes straight up.
        Vector3 out = local.sqrMagnitude() > 1e-6f ? (rot * local).normalized() : Vector3::up();
        // The upward share lifts sideways pieces, (1, 0, 0) becoming about (0.78, 0.62, 0), while
        // one directly below the centre still heads down.
        Vector3 dir = (out + Vector3::up() * 0.8f).normalized();
        MeshExplosion::Piece p;
        p.object = piece;
        p.velocity = dir * speed * rng.Range(0.6f, 1.2f) + inherited;
        p.spinAxis = Vector3{rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)}.normalized();
        // Three draws near zero normalise to the zero vector, which is no axis to turn about.
        if (p.spinAxis.sqrMagnitude() < 1e-6f) p.spinAxis = Vector3::right();
        p.spinRate = spin * rng.Range(0.3f, 1.0f);
        p.halfHeight = pieceScale.y * 0.5f;
        burst->pieces.push_back(p);
    }
    return root;
}

void MeshExplosion::Update() {
    float dt = Time::deltaTime;
    age += dt;
    if (age >= lifetime) {
        Object::Destroy(gameObject());
        return;
    }
    // The root stands where the burst began, unturned and unscaled: the ground in its frame.
    const float localGround = groundY - transform()->localPosition().y;
    for (Piece& p : pieces)
        StepPiece(p, dt, localGround);
    float fadeStart = lifetime - fadeTime;
    // With a lifetime of 1.2 and a fade of 0.5, fading starts at age 0.7 and opacity is 0.5 at age
    // 0.95. The fadeTime test also keeps the division off zero.
    if (age > fadeStart && fadeTime > 0) Fade(Mathf::Clamp01((lifetime - age) / fadeTime));
}

void MeshExplosion::StepPiece(Piece& p, float dt, float localGround) const {
    if (p.resting) return;
    GameObject* go = p.object.Get();
    if (!go) return;
    Transform* t = go->transform();
    // Gravity changes the velocity first, and the new velocity then moves the piece.
    p.velocity.y -= gravity * dt;
    Vector3 pos = t->localPosition() + p.velocity * dt;
    float floor = localGround + p.halfHeight;
    if (pos.y < floor) {
        pos.y = floor;
        // A fall at 4 m/s rebounds at 1.2. A piece already rising is only lifted to the floor,
        // since flipping its speed would drive it back down.
        if (p.velocity.y < 0) p.velocity.y = -p.velocity.y * kBounce;
        p.velocity.x *= kFriction;
        p.velocity.z *= kFriction;
        p.spinRate *= kFriction;
        float sliding = p.velocity.x * p.velocity.x + p.velocity.z * p.velocity.z;
        // Vertical speed is not tested. Friction acts once per step in contact, so a spin of 540
        // takes ten such steps to drop under 5 (540 x 0.6^10 is about 3.3). The pose below is
        // still written for this last step.
        p.resting = sliding < kRestSpeed * kRestSpeed && std::abs(p.spinRate) < kRestSpin;
    }
    float angle = p.spinRate * dt;
    // The initial angle of 0 matches the identity turn, so a piece that does not spin never
    // computes one.
    if (angle != p.turnAngle) {
        p.turn = Quaternion::AngleAxis(angle, p.spinAxis);
        p.turnAngle = angle;
    }
    // The turn is applied on the left, so the spin axis is fixed in the root's frame and does not
    // tumble with the piece.
    t->SetLocalPositionAndRotation(pos, p.turn * t->localRotation());
}

// Every piece shares one material, so one write fades them all.
void MeshExplosion::Fade(float alpha) const {
    if (material) material->SetFloat("_Alpha", alpha);
}
