/*
 * Registers a sound pack's kind and clip list for reflection.
 */
#include "audio/SoundPack.h"

#include "platform/core/Reflect.h"

KL_REGISTER(SoundPack, Reflected) {
    t.Field("myType", &SoundPack::myType);
    t.Field("myClips", &SoundPack::myClips);
}
