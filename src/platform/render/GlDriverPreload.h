#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>

// Starts the system's GL driver on a helper thread (through EGL's default display) while the
// window's display connection is made, so that the window's own context, made moments later,
// finds the driver's libraries loaded and relocated: on a software renderer that loading is
// the largest part of opening a window. Does nothing where EGL is missing. The helper keeps its
// display until Release (call it once the window's context exists, so that the driver stays
// loaded) and then ends on its own; destruction waits for it.
class GlDriverPreload {
public:
    static std::unique_ptr<GlDriverPreload> Start();
    void Release();
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

private:
    GlDriverPreload() = default;
    static int Run(void* self);
    void* mLibrary = nullptr; // libEGL
    void* mThread = nullptr;  // SDL_Thread
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
};
