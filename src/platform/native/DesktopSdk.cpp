/*
 * Simulates the native side of ads and remote configuration, so the game's bridge calls get
 * answers without a real SDK. Calls change the ad state under mMutex and queue their replies with
 * Post, while AfterUpdate advances the ad timers and raises DesktopAdOverlay. Replies run in the
 * order posted, on a worker thread or, in the browser, from AfterUpdate on the main loop.
 * mJobMutex guards the queue and its flags; it may be taken while mMutex is held, but not the
 * other way round, and it is released before a job runs.
 */
#include "platform/native/DesktopSdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/native/AndroidJavaClass.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/NativeCallbacks.h"
#include "platform/native/NativeMessages.h"

namespace {

std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args)
        out += (out.empty() ? "" : ", ") + a;
    return out;
}

// The object of a remote-configuration file; empty (with a warning naming the file when it is
// there but broken) otherwise.
nlohmann::json ReadConfigFile(const std::string& path) {
    auto text = ReadWholeFile(path);
    if (!text) return nlohmann::json::object();
    auto j = ParseJson(*text);
    if (!j || !j->is_object()) {
        Debug::LogWarning("Remote configuration file '{}' is not a JSON object; ignored", path);
        return nlohmann::json::object();
    }
    return *j;
}

// Strings are returned without quotes and other values as their JSON text, so true becomes "true"
// and 3 becomes "3". A JSON null gives no text, which RemoteValue turns into a Java null.
std::optional<std::string> AsText(const nlohmann::json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

} // namespace

DesktopSdk* DesktopSdk::Get() {
    return Engine::Get().GetModule<DesktopSdk>();
}

// The stand-in's own settings file in the resources folder; absent keys keep their defaults.
void DesktopSdk::LoadSettingsFile() {
    std::string path = Resources::Root() + "/" + SETTINGS_FILE;
    auto bytes = ReadWholeFile(path);
    if (!bytes) return;
    auto parsed = ParseJson(*bytes);
    if (!parsed || !parsed->is_object()) {
        Debug::LogWarning("SDK stand-in settings '{}' are not a JSON object; defaults used", path);
        return;
    }
    const nlohmann::json& j = *parsed;
    // Numbers are clamped into what the stand-in can use (a day at most), so no conversion
    // overflows.
    auto number = [&](const char* key, float& out, float max) {
        // Must come before the lookup: j is const, and operator[] on a const object is undefined
        // for an absent key.
        if (!j.contains(key)) return;
        const nlohmann::json& v = j[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
            Debug::LogWarning("SDK stand-in setting '{}' in '{}' is not a number of 0 or more; default kept",
                              key, path);
            return;
        }
        double d = v.get<double>();
        if (d > max)
            Debug::LogWarning("SDK stand-in setting '{}' in '{}' is above {}; read as {}", key, path, max,
                              max);
        out = static_cast<float>(std::min(d, static_cast<double>(max)));
    };
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (j[key].is_string()) {
            out = j[key].get<std::string>();
        } else {
            Debug::LogWarning("SDK stand-in setting '{}' in '{}' is not a text; default kept", key, path);
        }
    };
    // The level is an int but shares the float reader. Its limit of 1000000 is below 2^24, so
    // whole levels survive the round trip exactly; a fraction is cut off at the end, 2.5 becoming
    // 2.
    float fromLevel = static_cast<float>(mSettings.interstitialFromLevel);
    constexpr float kDay = 86400, kMaxLevel = 1000000;
    number("videoLoadSeconds", mSettings.videoLoadSeconds, kDay);
    number("videoSeconds", mSettings.videoSeconds, kDay);
    number("interstitialSeconds", mSettings.interstitialSeconds, kDay);
    number("interstitialFromLevel", fromLevel, kMaxLevel);
    number("interstitialIntervalSeconds", mSettings.interstitialIntervalSeconds, kDay);
    text("rewardReceiverObject", mSettings.rewardReceiverObject);
    text("rewardReceiverMethod", mSettings.rewardReceiverMethod);
    mSettings.interstitialFromLevel = static_cast<int>(fromLevel);
}

namespace {

// A page has no threads of its own: there the SDK's deliveries wait for the next frame instead,
// which still reaches the game from outside its own call, as a real SDK's do.
#ifdef __EMSCRIPTEN__
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif

} // namespace

void DesktopSdk::Init() {
    // Takes no lock, so it has to finish before the worker runs and before the bridge lets calls
    // in.
    LoadSettingsFile();
    // Cleared before the thread starts, since the worker would otherwise leave as soon as its
    // queue was empty.
    mStopping = false;
    if (kOwnThread) mWorker = std::thread([this] { WorkerLoop(); });
    NativeBridge::Install(this);
}

void DesktopSdk::Shutdown() {
    // Removed first, so bridge calls stop arriving while the worker winds down.
    NativeBridge::Install(nullptr);
    {
        std::lock_guard lock(mJobMutex);
        // Set under the mutex, so the worker cannot miss the signal between testing its condition
        // and going to sleep.
        mStopping = true;
    }
    mJobSignal.notify_all();
    // Returns only once the worker has delivered the jobs still queued. Without a thread, the next
    // line delivers them here.
    if (mWorker.joinable()) mWorker.join();
    if (!kOwnThread) RunPosted();
}

void DesktopSdk::RunPosted() {
    std::unique_lock lock(mJobMutex);
    // The queue is tested again after each job, so jobs posted by a job are delivered in the same
    // pass.
    while (!mJobs.empty()) {
        auto job = std::move(mJobs.front());
        mJobs.pop_front();
        // Released during the job, because a job may call Post, which takes the same mutex.
        lock.unlock();
        job();
        lock.lock();
    }
}

void DesktopSdk::WorkerLoop() {
    std::unique_lock lock(mJobMutex);
    for (;;) {
        mJobSignal.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        if (mJobs.empty()) return; // stopping, and everything posted was delivered
        auto job = std::move(mJobs.front());
        mJobs.pop_front();
        // Set before the lock is released: the queue may already be empty while its last job still
        // runs, and WaitIdle must not return then.
        mJobRunning = true;
        lock.unlock();
        job();
        lock.lock();
        mJobRunning = false;
        if (mJobs.empty()) mIdleSignal.notify_all();
    }
}

void DesktopSdk::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mJobMutex);
        mJobs.push_back(std::move(job));
    }
    mJobSignal.notify_one();
}

// Waits until the queue is empty and no job is running. It must not be called from a job on the
// worker, which would wait for itself to end.
void DesktopSdk::WaitIdle() {
    if (!kOwnThread) return RunPosted();
    std::unique_lock lock(mJobMutex);
    mIdleSignal.wait(lock, [this] { return mJobs.empty() && !mJobRunning; });
}

void DesktopSdk::Listener(const std::string& method, const std::string& argument) {
    // Captures copies, since the caller's strings may be gone by the time the job runs.
    Post([method, argument] {
        if (!NativeCallbacks::Deliver(AD_LISTENER, method, argument)) {
            Debug::LogDebug("Native stand-in: no ad listener for {}", method);
        }
    });
}

// Callers hold mMutex, which also guards mCallLog when CallLog copies it.
void DesktopSdk::Log(const std::string& method, const std::vector<std::string>& args) {
    std::string line = method + "(" + Joined(args) + ")";
    Debug::LogDebug("Native stand-in: {}", line);
    mCallLog.push_back(std::move(line));
}

JavaResult DesktopSdk::GetStaticObject(const std::string& className, const std::string& field) {
    std::lock_guard lock(mMutex);
    Log(className + "." + field, {});
    if (className == AndroidJavaClass::PLAYER_CLASS && field == AndroidJavaClass::CURRENT_ACTIVITY) {
        return JavaResult::Text(ACTIVITY_ID);
    }
    // Separates the two failures as Java does: an unknown class is reported before an unknown
    // field of the known class.
    if (className != AndroidJavaClass::PLAYER_CLASS)
        return JavaResult::Throw("ClassNotFoundException: " + className);
    return JavaResult::Throw("NoSuchFieldError: " + field);
}

JavaResult DesktopSdk::CallMethod(const std::string& objectId, const std::string& method,
                                  const std::vector<std::string>& args) {
    std::lock_guard lock(mMutex);
    Log(method, args);
    if (objectId != ACTIVITY_ID) return JavaResult::Throw("NullPointerException: unknown object " + objectId);
    return ActivityCall(method, args);
}

JavaResult DesktopSdk::CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args) {
    std::lock_guard lock(mMutex);
    Log(className + "." + method, args);
    // With remoteConfigPresent off, the class is reported as not found, just like an unknown one.
    if (className != REMOTE_CONFIG_CLASS || !mSettings.remoteConfigPresent) {
        return JavaResult::Throw("ClassNotFoundException: " + className);
    }
    if (method != "getValueByKey" || args.size() != 1)
        return JavaResult::Throw("NoSuchMethodError: " + method);
    return RemoteValue(args[0]);
}

// The resource file gives the defaults; a file of the same name in the data folder overrides
// them key by key. Read on every call, so a changed file takes effect at once.
JavaResult DesktopSdk::RemoteValue(const std::string& key) const {
    nlohmann::json values = ReadConfigFile(Resources::Root() + "/" + REMOTE_CONFIG_FILE);
    nlohmann::json local = ReadConfigFile(Application::persistentDataPath() + "/" + REMOTE_CONFIG_FILE);
    // Top-level keys are replaced whole, nested objects are not merged. With {"a":1,"b":2} in the
    // resources and {"b":null} in the data folder, "a" answers "1" and "b" answers null.
    values.update(local);
    auto it = values.find(key);
    if (it == values.end()) return JavaResult::Null();
    std::optional<std::string> text = AsText(*it);
    return text ? JavaResult::Text(*text) : JavaResult::Null();
}

// Runs with mMutex held by CallMethod, so it changes the ad state directly and sends its events
// through Listener.
JavaResult DesktopSdk::ActivityCall(const std::string& method, const std::vector<std::string>& args) {
    if (method == "U3D_IsReadyVideo")
        return JavaResult::Text(mVideoLoaded && !mVideoPlaying ? "true" : "false");
    // The call itself has no result: whether the video started or failed reaches the game as a
    // listener event.
    if (method == "U3D_ShowVideo") {
        StartVideo();
        return JavaResult::Null();
    }
    if (method == "U3D_ShowInterstitial") {
        // A direct request skips the level and interval rule of AdOpportunity. It is ignored
        // without an event while an ad is on screen.
        if (!mInterstitialShowing && !mVideoPlaying) {
            mInterstitialShowing = true;
            mInterstitialElapsed = 0;
            ++mInterstitialsShown;
            Listener("OnInterstitialShow");
        }
        return JavaResult::Null();
    }
    if (method == "U3D_OnResultShow") {
        int level = 0;
        // from_chars leaves level at 0 when the text does not start with a number or the number
        // overflows; "12abc" reads as 12.
        if (args.size() == 1) std::from_chars(args[0].data(), args[0].data() + args[0].size(), level);
        mLastLevel = level;
        AdOpportunity();
        return JavaResult::Null();
    }
    if (method == "U3D_OnContinueGame") {
        // Continuing carries no level, so the one from the last result screen decides.
        AdOpportunity();
        return JavaResult::Null();
    }
    return JavaResult::Throw("NoSuchMethodError: " + method);
}

// The stand-in's interstitial rule: at a result screen or a continue, from the configured level
// on, once the interval since the last ad has passed and no ad is on screen.
void DesktopSdk::AdOpportunity() {
    // EndVideo and EndInterstitial both reset mSinceLastAd, so a rewarded video also delays the
    // next interstitial.
    bool due = !mInterstitialShowing && !mVideoPlaying && mLastLevel >= mSettings.interstitialFromLevel &&
               mSinceLastAd >= mSettings.interstitialIntervalSeconds;
    if (!due) return;
    Debug::Log("Native stand-in: interstitial shown (level {})", mLastLevel);
    mInterstitialShowing = true;
    mInterstitialElapsed = 0;
    ++mInterstitialsShown;
    Listener("OnInterstitialShow");
}

void DesktopSdk::StartVideo() {
    if (!mVideoLoaded || mVideoPlaying || mInterstitialShowing) {
        Listener("OnrewardFailToPlay");
        return;
    }
    Debug::Log("Native stand-in: rewarded video playing ({} s)", mSettings.videoSeconds);
    // A loaded video is used up by playing it. Loading starts over after EndVideo clears
    // mLoadElapsed.
    mVideoLoaded = false;
    mVideoPlaying = true;
    mVideoElapsed = 0;
    Listener("OnRewardPlay");
}

void DesktopSdk::EndVideo(bool watched) {
    // Makes a second end harmless, for example a skip just before the time runs out, so the result
    // is sent once per video.
    if (!mVideoPlaying) return;
    mVideoPlaying = false;
    mLoadElapsed = 0;
    mSinceLastAd = 0;
    std::string result = watched ? "true" : "false";
    Debug::Log("Native stand-in: rewarded video {}", watched ? "watched" : "skipped");
    Listener("OnrewwardClose", result);
    Listener("pauseGame", "false");
    // Posted last, so the reward message follows the close and unpause events. It is sent after a
    // skip too, with "false". The names are copied here because the job runs without mMutex.
    Post([object = mSettings.rewardReceiverObject, method = mSettings.rewardReceiverMethod, result] {
        NativeMessages::Send(object, method, result);
    });
}

void DesktopSdk::EndInterstitial() {
    if (!mInterstitialShowing) return;
    mInterstitialShowing = false;
    mSinceLastAd = 0;
    Listener("OnInterstitialClose");
    Listener("Android_InterstitialClose");
    Listener("pauseGame", "false");
}

void DesktopSdk::AfterUpdate(float, float unscaledDt) {
    // Delivers what was posted since the last pass. Events raised further down wait for the next
    // frame, unless WaitIdle or Shutdown runs them sooner.
    if (!kOwnThread) RunPosted();
    bool adOnScreen = false;
    {
        std::lock_guard lock(mMutex);
        // Uses unscaled time, so ads and loading go on while the game's time scale is 0.
        mSinceLastAd += unscaledDt;
        if (!mVideoLoaded && !mVideoPlaying) {
            mLoadElapsed += unscaledDt;
            // With a load time of 0 the video is ready on the first update. This test precedes the
            // end of a video below, so the frame that ends one adds nothing to the next load.
            if (mLoadElapsed >= mSettings.videoLoadSeconds) {
                mVideoLoaded = true;
                Listener("OnRewardLoaded");
            }
        }
        if (mVideoPlaying) {
            mVideoElapsed += unscaledDt;
            if (mVideoElapsed >= mSettings.videoSeconds) EndVideo(true);
        }
        if (mInterstitialShowing) {
            mInterstitialElapsed += unscaledDt;
            if (mInterstitialElapsed >= mSettings.interstitialSeconds) EndInterstitial();
        }
        // Read after the endings above, so an ad that finished in this frame does not raise the
        // overlay again.
        adOnScreen = mVideoPlaying || mInterstitialShowing;
    }
    // The overlay reads the state back through the getters, so it is shown outside the lock.
    DesktopAdOverlay* overlay = DesktopAdOverlay::Current();
    if (adOnScreen && (!overlay || !overlay->gameObject()->activeSelf())) DesktopAdOverlay::Show();
}

void DesktopSdk::SetSettings(const Settings& s) {
    std::lock_guard lock(mMutex);
    // Replaces the whole set at once. An ad already running is measured against the new lengths
    // from the next update on.
    mSettings = s;
}

DesktopSdk::Settings DesktopSdk::GetSettings() const {
    std::lock_guard lock(mMutex);
    return mSettings;
}

bool DesktopSdk::IsVideoLoaded() const {
    std::lock_guard lock(mMutex);
    return mVideoLoaded;
}

bool DesktopSdk::IsVideoPlaying() const {
    std::lock_guard lock(mMutex);
    return mVideoPlaying;
}

bool DesktopSdk::IsInterstitialShowing() const {
    std::lock_guard lock(mMutex);
    return mInterstitialShowing;
}

float DesktopSdk::AdSecondsLeft() const {
    std::lock_guard lock(mMutex);
    // Not clamped here; the overlay cuts negative values to 0.
    if (mVideoPlaying) return mSettings.videoSeconds - mVideoElapsed;
    if (mInterstitialShowing) return mSettings.interstitialSeconds - mInterstitialElapsed;
    return 0;
}

int DesktopSdk::InterstitialsShown() const {
    std::lock_guard lock(mMutex);
    return mInterstitialsShown;
}

void DesktopSdk::FinishVideo() {
    // Counts as watched however little has played, so the receiver gets "true".
    std::lock_guard lock(mMutex);
    EndVideo(true);
}

void DesktopSdk::SkipVideo() {
    std::lock_guard lock(mMutex);
    EndVideo(false);
}

void DesktopSdk::FinishInterstitial() {
    std::lock_guard lock(mMutex);
    EndInterstitial();
}

std::vector<std::string> DesktopSdk::CallLog() const {
    std::lock_guard lock(mMutex);
    return mCallLog;
}

namespace {

// The variable exists for its initialiser, which registers the module during static
// initialisation; the factory passed in creates the object when it is called.
[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(11, [] { return std::make_unique<DesktopSdk>(); });
    return true;
}();

} // namespace
