/*
 * Simulates bursts of particles on the CPU and retires the effect when they have died. OnEnable
 * only marks a burst as pending; the next Update fires it through Play, then ages, moves and
 * removes particles. Once a played effect is empty and destroyWhenDone is set, it is offered to
 * the effect pool and destroyed if the pool does not take it. Particles live in world space, so
 * moving the object later does not carry them along.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/EffectPool.h"
#include "platform/render/RenderModule.h"

KL_REGISTER(ParticleEffect, MonoBehaviour) {
    t.Field("burstCount", &ParticleEffect::burstCount).Range(0, 10000);
    t.Field("lifetime", &ParticleEffect::lifetime).Min(0.01);
    t.Field("lifetimeVariation", &ParticleEffect::lifetimeVariation).Range(0, 1);
    t.Field("speed", &ParticleEffect::speed).Min(0);
    t.Field("speedVariation", &ParticleEffect::speedVariation).Range(0, 1);
    t.Field("spreadAngle", &ParticleEffect::spreadAngle).Range(0, 360);
    t.Field("direction", &ParticleEffect::direction);
    t.Field("gravity", &ParticleEffect::gravity);
    t.Field("drag", &ParticleEffect::drag).Min(0);
    t.Field("startSize", &ParticleEffect::startSize).Min(0);
    t.Field("endSize", &ParticleEffect::endSize).Min(0);
    t.Field("startColor", &ParticleEffect::startColor);
    t.Field("endColor", &ParticleEffect::endColor);
    t.Field("playOnAwake", &ParticleEffect::playOnAwake);
    t.Field("destroyWhenDone", &ParticleEffect::destroyWhenDone);
}

void ParticleEffect::Awake() {
    // Same run, same sparks: the seed comes from the object and the frame, not the wall clock.
    mSeed = static_cast<uint32_t>(std::hash<std::string>{}(name()) ^
                                  static_cast<size_t>(Time::frameCount * 2654435761u));
    // The xorshift steps in Random01 turn 0 into 0 for ever, so the seed must not be 0.
    if (mSeed == 0) mSeed = 1;
}

void ParticleEffect::OnEnable() {
    if (auto* r = RenderModule::Get()) r->particleEffects.Add(this);
    // The burst leaves on the first update, once whoever made the effect has placed it.
    if (playOnAwake && !mPlayed) mPendingPlay = true;
}

void ParticleEffect::OnDisable() {
    if (auto* r = RenderModule::Get()) r->particleEffects.Remove(this);
}

// Keeps the low 24 bits, which a float holds exactly, and divides by 2^24: 0x800000 gives 0.5, and
// 1 is never reached.
float ParticleEffect::Random01() {
    mSeed ^= mSeed << 13;
    mSeed ^= mSeed >> 17;
    mSeed ^= mSeed << 5;
    return static_cast<float>(mSeed & 0xffffff) / static_cast<float>(0x1000000);
}

Vector3 ParticleEffect::RandomDirection() {
    // Uniform over the spherical cap of half-angle spreadAngle / 2 around the axis.
    float half = std::min(spreadAngle, 360.0f) * 0.5f * 3.14159265f / 180.0f;
    float cosMin = std::cos(std::min(half, 3.14159265f));
    // The cosine is drawn evenly because equal steps of height on a sphere cover equal areas. A
    // spread of 90 gives cosines from 1 down to about 0.707; 360 gives 1 to -1, the whole sphere.
    float cz = 1.0f - Random01() * (1.0f - cosMin);
    float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
    float a = Random01() * 2.0f * 3.14159265f;
    Vector3 axis = direction.magnitude() > 1e-6f ? direction.normalized() : Vector3::forward();
    Vector3 local = Quaternion::FromToRotation(Vector3::forward(), axis) *
                    Vector3{sz * std::cos(a), sz * std::sin(a), cz};
    return transform()->TransformDirection(local);
}

void ParticleEffect::Play() {
    mPlayed = true;
    // Clamped first, as a negative count cast to size_t would be enormous. New particles join
    // those still alive.
    mParticles.reserve(mParticles.size() + static_cast<size_t>(std::max(burstCount, 0)));
    Vector3 origin = transform()->position();
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        p.position = origin;
        // Variation only slows: speed 10 with variation 0.2 gives 8 to 10. Lifetime below is
        // shortened in the same way.
        p.velocity = RandomDirection() * (speed * (1.0f - speedVariation * Random01()));
        p.life = lifetime * (1.0f - lifetimeVariation * Random01());
        mParticles.push_back(p);
    }
}

void ParticleEffect::Update() {
    if (mPendingPlay) {
        mPendingPlay = false;
        Play();
    }
    float dt = Time::deltaTime;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops strong drag or a long
    // frame from reversing it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : mParticles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    // Survivors have age below life, so the ratio used by ColorAt and SizeAt stays under 1.
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.life; });
    // A burst of no particles also ends here, in the update that played it.
    if (!mPlayed || !mParticles.empty() || !destroyWhenDone) return;
    EffectPool* pool = EffectPool::Get();
    if (!pool || !pool->Park(this)) Destroy(gameObject());
}

// With mPlayed cleared, the next OnEnable can queue a burst again, so this belongs before
// re-enabling. The seed is left alone, so the random sequence carries on.
void ParticleEffect::Rearm() {
    mParticles.clear();
    mPlayed = false;
    mPendingPlay = false;
}

Color ParticleEffect::ColorAt(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.life);
}

float ParticleEffect::SizeAt(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}
