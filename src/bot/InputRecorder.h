#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Json.h"

// A run's pointer input frame by frame, with everything it started from, as JSON lines: a header
// {"version", "seed", "level", "records", "preferences"} (the build, the seed, the level played
// first, the stored records and preferences as the run had them, --level applied), one
// {"f", "a", "x", "y"} per pointer event ("down", "move", "up"),
// {"f", "a": "load"} where the bot loaded a level itself (a result panel without its button),
// {"f", "dt"} for a frame whose length was not the simulated 1/30 s (a run in a window),
// and a closing {"end", "hash"} with the last frame and the world hash there. Played back
// headless it gives the same end state, whatever the data folder holds, so a bug report is a
// replay file. Only this build's recordings replay; frames and counts are bounded.
class InputRecorder {
public:
    // A day of frames at 30 per second: the longest run a recording holds.
    static constexpr long long kMaxFrames = 30LL * 60 * 60 * 24;

    struct Recording {
        std::string version;
        uint32_t seed = 0;
        int level = 1;
        Json records = Json::object();     // the save file's records, by key
        Json preferences = Json::object(); // the preferences store
        std::vector<Input::ScriptedEvent> events;
        std::vector<long long> loads;          // frames whose late update loads the level
        std::map<long long, float> frameTimes; // frames of another length than 1/30 s
        long long endFrame = -1;
        std::string hash;
    };

    // Starts writing to pPath, the header from the loaded records (PlayerData and Settings, as
    // they are in memory) and preferences; false with the reason when it cannot be opened.
    bool Open(const std::string& pPath, uint32_t pSeed, std::string& pError);
    // After each frame: the pointer as that frame latched it, and the frame's real length.
    void CaptureFrame(long long pFrame);
    // The length a replay gives frame pFrame.
    static float FrameTime(const Recording& pRecording, long long pFrame);
    // The bot loaded the level itself during pFrame.
    void NoteLoad(long long pFrame);
    // The closing line; the file is complete afterwards. False when any write failed.
    bool Close(long long pEndFrame, const std::string& pHash);
    // Whether every write so far reached the file; the first failure is said on stderr.
    bool ok() const { return !mFailed; }

    // Reads a recording; false with the reason (file, line) when it is not one.
    static bool Load(const std::string& pPath, Recording& pOut, std::string& pError);
    // Queues the recording's events on the scripted pointer, and its loads on a persistent
    // driver object.
    static void Schedule(const Recording& pRecording);
    // Puts the recording's records and preferences in the data folder in use (a throwaway one)
    // and drops the records in memory, so the run starts from what the recording's did.
    static void Restore(const Recording& pRecording);

private:
    void Write(long long pFrame, const char* pAction, Vector3 pPos);
    void Line(const Json& pLine);

    std::ofstream mOut;
    std::string mPath;
    bool mFailed = false;
    bool mHeld = false;
    Vector3 mLast;
};
