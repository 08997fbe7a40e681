#pragma once
#include "platform/core/Reflected.h"

// The screen effects a post-processing volume applies, each with its own switch. Game code
// keeps pointers to these settings and tweens their intensities.
struct ChromaticAberration : Reflected {
    bool active = true;
    float intensity = 0; // 0..1: colour fringes towards the screen edges
};

struct LensDistortion : Reflected {
    bool active = true;
    float intensity = 0; // -100..100: positive bulges the centre (barrel), negative pinches
};

struct PostProcessProfile : Reflected {
    ChromaticAberration chromaticAberration;
    LensDistortion lensDistortion;
};
