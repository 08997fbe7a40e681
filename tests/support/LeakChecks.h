#pragma once
// The GL driver keeps allocations past its own unloading; tests that open a window turn the
// leak checker off around it so those are not reported as the game's.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KL_LSAN_DISABLE() __lsan_disable()
#define KL_LSAN_ENABLE() __lsan_enable()
#else
#define KL_LSAN_DISABLE() ((void)0)
#define KL_LSAN_ENABLE() ((void)0)
#endif
