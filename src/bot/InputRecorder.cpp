/*
 * Records pointer input as JSON lines and reads such a file back for replay. A recording is a
 * header with seed and level, then frame times, pointer events and level loads keyed by frame, and
 * an end line with the final frame and a hash. Open comes first, CaptureFrame and NoteLoad add
 * lines during the run, and Close writes the end line that Load insists on. Schedule queues the
 * loaded events and loads, while frame times are asked for through FrameTime.
 */
#include "bot/InputRecorder.h"

#include <fmt/format.h>

#include <cmath>

#include "bot/ReplayLoads.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace {
constexpr float kSimulatedFrame = 1.0f / 30.0f;
}

// Only frames that differed from 1/30 s are stored, so a frame missing from the map ran at the
// default.
float InputRecorder::FrameTime(const Recording& pRecording, long long pFrame) {
    auto it = pRecording.frameTimes.find(pFrame);
    return it == pRecording.frameTimes.end() ? kSimulatedFrame : it->second;
}

bool InputRecorder::Open(const std::string& pPath, uint32_t pSeed, int pLevel, std::string& pError) {
    mOut.open(pPath, std::ios::trunc);
    if (!mOut) {
        pError = fmt::format("cannot write the recording '{}'", pPath);
        return false;
    }
    mOut << Json{{"seed", pSeed}, {"level", pLevel}}.dump() << '\n';
    return true;
}

void InputRecorder::Write(long long pFrame, const char* pAction, Vector3 pPos) {
    mOut << Json{{"f", pFrame}, {"a", pAction}, {"x", pPos.x}, {"y", pPos.y}}.dump() << '\n';
}

void InputRecorder::CaptureFrame(long long pFrame) {
    if (!mOut) return;
    // A frame of 0.05 s gets a dt line; one within a microsecond of 1/30 s gets none.
    if (std::abs(Time::unscaledDeltaTime - kSimulatedFrame) > 1e-6f)
        mOut << Json{{"f", pFrame}, {"dt", Time::unscaledDeltaTime}}.dump() << '\n';
    const Vector3 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down) Write(pFrame, "down", pos);
    // mHeld and mLast still describe the previous captured frame here. Moves are written only
    // during a drag and only when the position changed; on a press or release frame the down or up
    // line carries the position itself.
    if (!down && !up && mHeld && (pos.x != mLast.x || pos.y != mLast.y)) Write(pFrame, "move", pos);
    // Down is written before up, so a press and release within one frame replays in that order.
    if (up) Write(pFrame, "up", pos);
    mHeld = Input::GetMouseButton(0);
    mLast = pos;
}

void InputRecorder::NoteLoad(long long pFrame) {
    if (mOut) mOut << Json{{"f", pFrame}, {"a", "load"}}.dump() << '\n';
}

void InputRecorder::Close(long long pEndFrame, const std::string& pHash) {
    if (!mOut) return;
    mOut << Json{{"end", pEndFrame}, {"hash", pHash}}.dump() << '\n';
    mOut.close();
}

// Fills pOut as it reads, so after a failure it may hold part of the recording and should be
// discarded.
bool InputRecorder::Load(const std::string& pPath, Recording& pOut, std::string& pError) {
    std::ifstream in(pPath);
    if (!in) {
        pError = fmt::format("cannot read the recording '{}'", pPath);
        return false;
    }
    std::string line;
    int number = 0;
    // Captures number by reference, so the message names the line being read, as in "path:7: why".
    // Blank lines count too.
    auto fail = [&](const std::string& why) {
        pError = fmt::format("{}:{}: {}", pPath, number, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        auto j = ParseJson(line);
        if (!j || !j->is_object()) return fail("not a JSON object");
        // The header must be on the first physical line, as nothing later is read as one.
        if (number == 1) {
            if (!(*j)["seed"].is_number_unsigned() || !(*j)["level"].is_number_integer())
                return fail("the header needs a seed and a level");
            pOut.seed = (*j)["seed"].get<uint32_t>();
            pOut.level = (*j)["level"].get<int>();
            continue;
        }
        if (j->contains("end")) {
            if (!(*j)["end"].is_number_integer()) return fail("the end needs a frame");
            pOut.endFrame = (*j)["end"].get<long long>();
            // The hash is optional; without a string here pOut.hash keeps its value.
            if ((*j)["hash"].is_string()) pOut.hash = (*j)["hash"].get<std::string>();
            continue;
        }
        const Json& f = (*j)["f"];
        const Json& a = (*j)["a"];
        // Load and dt lines carry no position, so both are handled before the check that demands x
        // and y.
        if (f.is_number_integer() && a == "load") {
            pOut.loads.push_back(f.get<long long>());
            continue;
        }
        if (f.is_number_integer() && j->contains("dt")) {
            const Json& dt = (*j)["dt"];
            if (!dt.is_number() || dt.get<float>() <= 0 || dt.get<float>() > 1)
                return fail("a frame time must be in (0, 1] s");
            pOut.frameTimes[f.get<long long>()] = dt.get<float>();
            continue;
        }
        if (!f.is_number_integer() || !a.is_string() || !(*j)["x"].is_number() || !(*j)["y"].is_number())
            return fail("an event needs f, a, x and y");
        Input::Action action;
        const std::string name = a.get<std::string>();
        if (name == "down") {
            action = Input::Action::Down;
        } else if (name == "move") {
            action = Input::Action::Move;
        } else if (name == "up") {
            action = Input::Action::Up;
        } else {
            return fail(fmt::format("unknown action '{}'", name));
        }
        pOut.events.push_back({f.get<long long>(), action, {(*j)["x"].get<float>(), (*j)["y"].get<float>()}});
    }
    if (number == 0) return fail("empty");
    // A negative endFrame means no end line was read, as happens when the recording run stopped
    // before Close.
    if (pOut.endFrame < 0) return fail("no end line: the recording was cut short");
    return true;
}

// Events keep their recorded frame numbers, so the replay has to count frames as the recorded run
// did.
void InputRecorder::Schedule(const Recording& pRecording) {
    for (const Input::ScriptedEvent& e : pRecording.events)
        Input::Script(e.frame, e.action, e.position);
    if (!pRecording.loads.empty()) ReplayLoads::Create(pRecording.loads);
}
