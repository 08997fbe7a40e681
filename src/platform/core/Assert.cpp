/*
 * Prints a failed check with its place to stderr and aborts the process; it exists only in builds
 * with KL_ASSERTS.
 */
#include "platform/core/Assert.h"

#if defined(KL_ASSERTS)
#include <cstdio>
#include <cstdlib>

void KlAssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::abort();
}
#endif
