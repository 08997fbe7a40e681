/*
 * Advances the player's level and runs the skin rewards: progress fills up to 100, a search
 * through the offer order picks a skin not yet owned, and taking one wears it and empties the
 * progress. Each of these changes ends in Save, which writes the whole record. At load, defaults
 * are applied where due, then AfterLoad checks the owned, offered and worn skins against
 * GameConfig; with no config the lists stay as they are.
 */
#include "flow/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "flow/GameConfig.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"

namespace {
constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();
} // namespace

// A stored value out of range (a hand-edited save) reads as the nearest valid one.
KL_REGISTER(PlayerData, Reflected) {
    t.Field("CurrentLevel", &PlayerData::CurrentLevel)
        .Clamp(1, PlayerData::kMaxLevel)
        .Field("CurrentRoleID", &PlayerData::CurrentRoleID)
        .Clamp(kIntMin, kIntMax)
        .Field("UnlockedRoleIDs", &PlayerData::UnlockedRoleIDs)
        .Clamp(kIntMin, kIntMax)
        .Field("SkinIDList", &PlayerData::SkinIDList)
        .Clamp(kIntMin, kIntMax)
        .Field("UnlockProgress", &PlayerData::UnlockProgress)
        .Clamp(0, 100)
        .Field("mCurUnlockedRoleID", &PlayerData::mCurUnlockedRoleID)
        .Clamp(-1, kIntMax)
        .Field("mSkinDisplayIndex", &PlayerData::mSkinDisplayIndex)
        .Clamp(-1, kIntMax);
}

bool PlayerData::IsUnlocked(int pRoleID) const {
    return std::find(UnlockedRoleIDs.begin(), UnlockedRoleIDs.end(), pRoleID) != UnlockedRoleIDs.end();
}

bool PlayerData::IsFemale() const {
    auto config = GameConfig::Instance();
    if (!config) return false;
    const auto& f = config->FemaleRoles;
    return std::find(f.begin(), f.end(), CurrentRoleID) != f.end();
}

void PlayerData::AddLevel() {
    // Noted before the step, because afterwards a win on the level just below the top looks the
    // same: both leave CurrentLevel at kMaxLevel.
    mWonAtTop = CurrentLevel >= kMaxLevel;
    if (!mWonAtTop) CurrentLevel++;
    Save();
}

int PlayerData::WonLevel() const {
    return mWonAtTop && CurrentLevel >= kMaxLevel ? CurrentLevel : CurrentLevel - 1;
}

void PlayerData::AddRoleProgress() {
    auto config = GameConfig::Instance();
    const int64_t step = config ? config->ProgressPerLevel : 0;
    // Summed in 64 bits so that a large step cannot overflow before the clamp; 80 plus a step of
    // 30 gives 100.
    UnlockProgress = static_cast<int>(std::clamp<int64_t>(UnlockProgress + step, 0, 100));
    Save();
}

int PlayerData::NextUnlockedRoleID() {
    mCurUnlockedRoleID = -1;
    const int n = static_cast<int>(SkinIDList.size());
    // The saved index may lie past the end of a list that has become shorter: index 7 with 5 skins
    // starts at 2.
    const int start = n > 0 ? std::max(mSkinDisplayIndex, 0) % n : 0;
    if (mSkinDisplayIndex == -1) mSkinDisplayIndex = 0;
    // The search begins at the last offer itself, so a skin offered but not taken comes up again.
    // With skins 4, 7 and 9, index 1, and 4 and 7 owned, it passes 7 and offers 9. When all are
    // owned, the result stays -1.
    for (int i = 0; i < n; ++i) {
        int j = (i + start) % n;
        if (IsUnlocked(SkinIDList[j])) continue;
        mCurUnlockedRoleID = SkinIDList[j];
        mSkinDisplayIndex = j;
        break;
    }
    Save();
    return mCurUnlockedRoleID;
}

void PlayerData::GetNewRole(int pRoleID) {
    if (!IsUnlocked(pRoleID)) UnlockedRoleIDs.push_back(pRoleID);
    CurrentRoleID = pRoleID;
    UnlockProgress = 0;
    Save();
}

// An empty default list would leave the first skin undefined; the player then wears skin 0
// and owns nothing, as a record rebuilt from constructor defaults does.
void PlayerData::InitFirstDefault() {
    auto config = GameConfig::Instance();
    if (!config || config->DefaultRoleList.empty()) return;
    SkinIDList = config->DefaultRoleList;
    UnlockedRoleIDs.push_back(config->DefaultRoleList.front());
    CurrentRoleID = SkinIDList.front();
}

void PlayerData::InitBuildDefault() {
    auto config = GameConfig::Instance();
    // Replaces the stored offer order but keeps mSkinDisplayIndex, which NextUnlockedRoleID wraps
    // to the new length.
    if (config) SkinIDList = config->DefaultRoleList;
}

namespace {

bool Contains(const std::vector<int>& pList, int pID) {
    return std::find(pList.begin(), pList.end(), pID) != pList.end();
}

// The list without unknown skins (and without repeats when pUnique), at most pCap long; each
// dropped entry is counted in pDropped.
std::vector<int> KnownSkins(const std::vector<int>& pList, const std::vector<int>& pKnown, bool pUnique,
                            size_t pCap, size_t& pDropped) {
    std::vector<int> out;
    for (int id : pList) {
        // With known skins 1, 2, 3 and pUnique set, the list 2, 9, 2, 1 becomes 2, 1 with two
        // entries counted as dropped.
        if (out.size() >= pCap || !Contains(pKnown, id) || (pUnique && Contains(out, id))) {
            pDropped++;
            continue;
        }
        out.push_back(id);
    }
    return out;
}

} // namespace

void PlayerData::AfterLoad() {
    auto config = GameConfig::Instance();
    // Against an empty list every skin would count as unknown and the player would lose all of
    // them.
    if (!config || config->DefaultRoleList.empty()) return;
    // Every skin the game has is in the designer's offer order.
    const std::vector<int>& known = config->DefaultRoleList;
    size_t dropped = 0;
    UnlockedRoleIDs = KnownSkins(UnlockedRoleIDs, known, true, known.size(), dropped);
    if (dropped)
        Debug::LogWarning("Save record 'PlayerData': {} owned skin entries unknown or repeated; dropped",
                          dropped);
    dropped = 0;
    // Repeats are kept in the offer order; only unknown skins and entries past the cap go.
    SkinIDList = KnownSkins(SkinIDList, known, false, known.size(), dropped);
    if (dropped)
        Debug::LogWarning(
            "Save record 'PlayerData': {} skin offer entries unknown or past the {} skins; dropped", dropped,
            known.size());
    if (!Contains(known, CurrentRoleID)) {
        // The owned list is already filtered here, so its first entry is a skin the game has.
        const int worn = UnlockedRoleIDs.empty() ? known.front() : UnlockedRoleIDs.front();
        Debug::LogWarning("Save record 'PlayerData': no skin {}; wearing skin {}", CurrentRoleID, worn);
        CurrentRoleID = worn;
    }
    if (!IsUnlocked(CurrentRoleID)) UnlockedRoleIDs.push_back(CurrentRoleID);
}
