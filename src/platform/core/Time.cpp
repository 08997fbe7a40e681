/*
 * Puts the clocks back to their starting values; maximumDeltaTime is left alone.
 */
#include "platform/core/Time.h"

void Time::Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = fixedTime = 0;
    frameCount = 0;
    inFixedTimeStep = false;
}
