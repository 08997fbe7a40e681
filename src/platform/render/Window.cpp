#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Screen.h"
#include "platform/core/WebPage.h"
#include "platform/render/GlDriverPreload.h"
#include "platform/render/internal/Gl.h"
#include "platform/render/internal/GlRenderer.h"
#include "platform/ui/UiInput.h"

namespace {

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Without a session bus, connecting to one would fork a helper to start a bus (whose desktop
// services nobody runs anyway), in the middle of a start whose other threads may hold locks a
// forked child then waits on. Set before any of those threads starts.
void NoBusAutolaunch() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace

Window::Window() = default;

// The display connection and the context's attributes, on the calling (main) thread.
bool Window::StartVideo(std::string& error) {
    if (sCurrent) {
        error = "a window is already open";
        return false;
    }
    NoBusAutolaunch();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A touch is handled as a touch, not twice through the mouse events SDL makes from it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    return true;
}

// The window and its context, current on the calling thread.
bool Window::MakeWindowAndContext(const std::string& title, int width, int height, std::string& error) {
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN |
                                   SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    mContext = SDL_GL_CreateContext(Sdl(mWindow));
    if (!mContext) {
        error = std::string("no OpenGL context (3.3 core, or WebGL2 in a browser): ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(Sdl(mWindow), mContext);
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return false;
    }
#endif
    // The frame loop paces itself; a blocking swap would fight it.
    SDL_GL_SetSwapInterval(0);
    return true;
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (!StartVideo(error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->mOwnsVideo = true;
    if (!w->MakeWindowAndContext(title, width, height, error)) return nullptr;
    w->mState = State::Open;
    w->UpdateSize();
    sCurrent = w.get();
    return w;
}

namespace {

struct OpenJob {
    Window* window;
    std::string title;
    int width, height;
};

} // namespace

std::unique_ptr<Window> Window::OpenInBackground(const std::string& title, int width, int height,
                                                 std::string& error) {
    if (sCurrent) {
        error = "a window is already open";
        return nullptr;
    }
    NoBusAutolaunch();
    std::unique_ptr<GlDriverPreload> preload = GlDriverPreload::Start();
    if (!StartVideo(error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->mOwnsVideo = true;
    w->mPreload = std::move(preload);
    w->mWidth = width;
    w->mHeight = height;
    auto* job = new OpenJob{w.get(), title, width, height};
    auto run = [](void* data) -> int {
        std::unique_ptr<OpenJob> j(static_cast<OpenJob*>(data));
        j->window->OpenOnWorker(j->title, j->width, j->height);
        return 0;
    };
    // An SDL thread, so that SDL frees what it keeps per thread (its current context) at its end.
    w->mWorker = SDL_CreateThread(run, "window-open", job);
    sCurrent = w.get();
    // Where no thread can start (a page has none), the same work runs here; it is Open at once.
    if (!w->mWorker) {
        SDL_ClearError();
        run(job);
        w->Poll();
    }
    return w;
}

// The slow part of a start (the GL driver, the context, compiling the programs), off the main
// thread. The context is released at the end so that the main thread can take it.
void Window::OpenOnWorker(const std::string& title, int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps some of this thread's allocations past its own unloading at the
    // display's end; the leak checker would report them as ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    std::string error;
    bool ok = MakeWindowAndContext(title, width, height, error);
    std::unique_ptr<GlRenderer> renderer;
    if (ok) {
        std::string rendererError; // the render module tries again on the main thread and reports it
        renderer = GlRenderer::Create(rendererError);
        if (renderer) renderer->WarmUp(width, height);
    }
    if (mContext) SDL_GL_MakeCurrent(Sdl(mWindow), nullptr);
    std::lock_guard<std::mutex> lock(mMutex);
    mRenderer = std::move(renderer);
    mWorkerFailed = !ok;
    if (!ok) mError = error;
    mWorkerDone = true;
    mDone.notify_all();
}

void Window::Join() {
    if (!mWorker) return;
    SDL_WaitThread(static_cast<SDL_Thread*>(mWorker), nullptr);
    mWorker = nullptr;
}

Window::State Window::Poll() {
    if (mState != State::Opening) return mState;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mWorkerDone) return mState;
    }
    Join();
    if (mPreload) mPreload->Release();
    if (!mWorkerFailed && SDL_GL_MakeCurrent(Sdl(mWindow), mContext) != 0) {
        mWorkerFailed = true;
        mError = std::string("the OpenGL context cannot move to the main thread: ") + SDL_GetError();
    }
    if (mWorkerFailed) {
        mState = State::Failed;
        return mState;
    }
    UpdateSize();
    mState = State::Open;
    return mState;
}

Window::State Window::Wait(double seconds) {
    if (!mWorker) return Poll();
    {
        std::unique_lock<std::mutex> lock(mMutex);
        auto done = [this] { return mWorkerDone; };
        if (seconds < 0) {
            mDone.wait(lock, done);
        } else {
            mDone.wait_for(lock, std::chrono::duration<double>(seconds), done);
        }
    }
    return Poll();
}

std::unique_ptr<GlRenderer> Window::TakeRenderer() {
    return mState == State::Open ? std::move(mRenderer) : nullptr;
}

Window::~Window() {
    // The worker cannot be stopped half way; its renderer goes with the context made current here.
    if (mWorker) Wait();
    mPreload.reset();
    mRenderer.reset();
    if (sCurrent == this) sCurrent = nullptr;
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow) SDL_DestroyWindow(Sdl(mWindow));
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(Sdl(mWindow), &mWidth, &mHeight);
    if (mWidth <= 0 || mHeight <= 0) SDL_GetWindowSize(Sdl(mWindow), &mWidth, &mHeight);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Sdl(mWindow)), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::dpi = dpi;
    Screen::width = mWidth;
    Screen::height = mHeight;
    WebPage::Insets insets;
    Screen::safeAreaReported = WebPage::SafeAreaInsets(insets);
    Screen::safeAreaX = insets.left;
    Screen::safeAreaY = insets.bottom;
    Screen::safeAreaWidth = std::max(0.0f, static_cast<float>(mWidth) - insets.left - insets.right);
    Screen::safeAreaHeight = std::max(0.0f, static_cast<float>(mHeight) - insets.top - insets.bottom);
}

void Window::SetFocus(bool focus) {
    if (focus == mFocused) return;
    mFocused = focus;
    Debug::LogDebug("Application focus {}", focus ? "back" : "lost");
    Engine::Get().ForEachBehaviour(kEntryApplicationFocus,
                                   [focus](MonoBehaviour& b) { b.OnApplicationFocus(focus); });
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(&e);
    // Platform text input (composition, on-screen keyboards) only while a text field has focus.
    if (UiInput::textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (UiInput::textInputWanted()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void Window::HandleEvent(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    // Window coordinates to drawable pixels from the bottom-left corner.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(Sdl(mWindow), &ww, &wh);
    auto fromWindow = [&](float x, float y) {
        float sx = static_cast<float>(mWidth) / static_cast<float>(ww > 0 ? ww : 1);
        float sy = static_cast<float>(mHeight) / static_cast<float>(wh > 0 ? wh : 1);
        return Vector2{x * sx, static_cast<float>(mHeight) - y * sy};
    };
    auto fromTouch = [&](float nx, float ny) {
        return Vector2{nx * static_cast<float>(mWidth), (1.0f - ny) * static_cast<float>(mHeight)};
    };
    switch (e.type) {
    case SDL_QUIT:
        Engine::Get().Quit(0);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        // A hidden or minimised window has lost the player as much as an unfocused one.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            SetFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetFocus(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::PointerDown(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::PointerUp(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            Input::PointerMove(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (mFingerId < 0) {
            mFingerId = static_cast<long long>(e.tfinger.fingerId);
            Input::PointerDown(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) == mFingerId)
            Input::PointerMove(fromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) == mFingerId) {
            mFingerId = -1;
            Input::PointerUp(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_TEXTINPUT:
        UiInput::FeedText(e.text.text);
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) UiInput::FeedKey(UiInput::Key::Backspace);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
            UiInput::FeedKey(UiInput::Key::Enter);
        if (e.key.keysym.sym == SDLK_ESCAPE) {
            UiInput::FeedKey(UiInput::Key::Escape);
            if (!UiInput::textInputWanted()) Input::BackPressed(); // Escape in a text field only confirms it
        }
        break;
    default:
        break;
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(Sdl(mWindow));
}

#ifdef __EMSCRIPTEN__
// The page calls this when the tab is hidden or shown (or the phone locked): a hidden tab runs
// no frames, so the game's focus-lost work cannot wait for the next event poll.
extern "C" EMSCRIPTEN_KEEPALIVE void kl_page_visible(int visible) {
    if (Window* w = Window::Current()) w->SetFocus(visible != 0);
}
#endif
