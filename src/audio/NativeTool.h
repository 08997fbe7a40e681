#pragma once
#include <string>

#include "platform/core/Del.h"

// The gateway to the phone's native functions. This platform has no vibrator and no share
// sheet: requests are logged at debug level and go no further.
class NativeTool {
public:
    // pType is the ShakeType value (0..2), pIntensity 0..1.
    static void Shake(int pType, float pIntensity);
    // Keeps pResultDel as the result callback of the last share request; it is never raised here.
    static void Share(const std::string& pTitle, const std::string& pUrl, Del<bool> pResultDel);

    static inline Del<bool> mShareResultDel;
};
