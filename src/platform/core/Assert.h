#pragma once

// KL_ASSERT(condition, message): a check for programmer errors (a null Ref dereferenced, an
// engine module used before Init), never for data or the player's input. Active in the
// sanitizer and fuzz builds (KL_ASSERTS), where it stops at the first fault with its place;
// compiled out elsewhere.
#if defined(KL_ASSERTS)
[[noreturn]] void KlAssertFailed(const char* condition, const char* message, const char* file, int line);
#define KL_ASSERT(condition, message)                                                                        \
    ((condition) ? static_cast<void>(0) : KlAssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define KL_ASSERT(condition, message) static_cast<void>(0)
#endif
