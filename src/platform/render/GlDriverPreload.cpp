/*
 * Initialises EGL's default display on a helper thread and holds it until told to let go. Start
 * loads the library and launches Run, which looks up its functions, opens the display and sleeps
 * on the condition variable. Release wakes it to terminate the display, and the destructor
 * releases, joins and unloads in that order.
 */
#include "platform/render/GlDriverPreload.h"

#include <EGL/egl.h>
#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using GetDisplayFn = EGLDisplay (*)(EGLNativeDisplayType);
using InitializeFn = EGLBoolean (*)(EGLDisplay, EGLint*, EGLint*);
using TerminateFn = EGLBoolean (*)(EGLDisplay);

} // namespace

std::unique_ptr<GlDriverPreload> GlDriverPreload::Start() {
    std::unique_ptr<GlDriverPreload> p(new GlDriverPreload());
    // Looked up at run time: a system without EGL simply opens its window without the head start.
    p->mLibrary = SDL_LoadObject("libEGL.so.1");
    if (!p->mLibrary) {
        // A missing library is an accepted case, so its error text must not linger for a later
        // SDL_GetError.
        SDL_ClearError();
        return nullptr;
    }
    p->mThread = SDL_CreateThread(&GlDriverPreload::Run, "gl-preload", p.get());
    if (!p->mThread) return nullptr;
    return p;
}

int GlDriverPreload::Run(void* self) {
#if defined(__SANITIZE_ADDRESS__)
    // As on the window's worker: the driver keeps some of this thread's allocations past its end.
    __lsan::ScopedDisabler driverAllocations;
#endif
    auto* p = static_cast<GlDriverPreload*>(self);
    auto getDisplay = reinterpret_cast<GetDisplayFn>(SDL_LoadFunction(p->mLibrary, "eglGetDisplay"));
    auto initialize = reinterpret_cast<InitializeFn>(SDL_LoadFunction(p->mLibrary, "eglInitialize"));
    auto terminate = reinterpret_cast<TerminateFn>(SDL_LoadFunction(p->mLibrary, "eglTerminate"));
    if (!getDisplay || !initialize || !terminate) return 0;
    EGLDisplay display = getDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) return 0;
    {
        std::unique_lock<std::mutex> lock(p->mMutex);
        // The flag is tested under the lock, so a Release made before this wait is not lost and a
        // spurious wake-up goes back to sleep.
        p->mReleased.wait(lock, [p] { return p->mRelease; });
    }
    terminate(display);
    return 0;
}

void GlDriverPreload::Release() {
    std::lock_guard<std::mutex> lock(mMutex);
    mRelease = true;
    mReleased.notify_all();
}

GlDriverPreload::~GlDriverPreload() {
    Release();
    // Joined before the unload, because Run may still be executing code from that library.
    if (mThread) SDL_WaitThread(static_cast<SDL_Thread*>(mThread), nullptr);
    SDL_UnloadObject(mLibrary);
}
