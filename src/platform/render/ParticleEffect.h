#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// A short burst of particles (kick burst, blood, explosion, splash): `burstCount` particles
// leave the object's position inside a cone around `direction` (in the object's own axes), fall with
// `gravity`, fade from startColor to endColor and shrink from startSize to endSize over their
// life. Simulated in game time in world space (they stay where they were emitted when the
// object moves); drawn as camera-facing quads. With destroyWhenDone the object goes once the
// last particle has died (one spawned through EffectPool is parked for reuse instead).
class ParticleEffect : public MonoBehaviour {
public:
    int burstCount = 20;
    float lifetime = 0.6f;
    float lifetimeVariation = 0.3f; // fraction of the lifetime, randomised per particle
    float speed = 3.0f;
    float speedVariation = 0.5f; // fraction of the speed
    float spreadAngle = 60.0f;   // full cone angle in degrees; 360 for every direction
    Vector3 direction{0, 0, 1};  // cone axis in the object's own axes (forward by default)
    float gravity = 9.81f;       // metres per second squared, downwards
    float drag = 0.0f;           // fraction of the velocity lost per second
    float startSize = 0.15f;
    float endSize = 0.05f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool playOnAwake = true;
    bool destroyWhenDone = true;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float life = 1;
    };

    // Emits a new burst now (on top of what still flies).
    void Play();
    // Back to its state before the first burst, to be played again on its next enable.
    void Rearm();
    bool isPlaying() const { return !mParticles.empty(); }
    const std::vector<Particle>& particles() const { return mParticles; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float Random01();
    Vector3 RandomDirection();
    std::vector<Particle> mParticles;
    uint32_t mSeed = 1;
    bool mPlayed = false;
    bool mPendingPlay = false;
};
