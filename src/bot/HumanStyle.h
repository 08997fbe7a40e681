#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Vector2.h"

// How a person plays, for the human-like bot: a reaction time before acting on what comes into
// view (about half a second), a flick at the target that over- or undershoots and then closes in
// by uneven steps, a finger that drifts, a short wait to see the cross-hair lock before letting
// go, and a sweep of the view when nothing to fight is in view. Seeded: the same seed plays the same.
class HumanStyle {
public:
    explicit HumanStyle(uint32_t pSeed = 1) { Reseed(pSeed); }
    void Reseed(uint32_t pSeed) { mRng.seed(pSeed); }

    // Frames (30 a second) between seeing something to do and pressing.
    int ReactionFrames();
    // Where the pSearch-th look around of a room turns the view: a yaw in degrees from the room's
    // forward, first to a side picked at random, then the other, wider, and back; it knows
    // nothing of where the enemies are.
    float SearchYaw(int pSearch);
    // Frames the view rests after a look around before the next.
    int GlanceFrames();
    // The share of the remaining turn the finger covers in this frame; the first move of a drag
    // is a flick that may pass the target.
    float StepShare(bool pFirstMove);
    // A frame's wobble of the finger, in pixels.
    Vector2 Drift();
    // Frames the cross-hair must show locked before the finger lifts.
    int ConfirmFrames();
    // How near (degrees) a held item's throw must look before letting go.
    float ThrowTolerance();

private:
    float Uniform(float pMin, float pMax) { return std::uniform_real_distribution<float>(pMin, pMax)(mRng); }

    std::mt19937 mRng;
    float mSearchSide = 1;
};
