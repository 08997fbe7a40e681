#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class KickableUnit;
class PlayerController;

// A tutorial pointer: shown while the player aims at LockPointOut, retired for the rest of the
// level once the player grabs any unit of PointOutArray. Listens to the current player's
// DelLockOn and DelGrabbed events (found at start, or on a later frame if the player is not
// published yet).
class PointOut : public MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnCrossOn(KickableUnit* unit);
    void OnLockOn(KickableUnit* unit);
    bool IsRetired() const { return mRetired; }

    Ref<KickableUnit> LockPointOut;
    std::vector<Ref<KickableUnit>> PointOutArray;

private:
    bool Subscribe();
    void Unsubscribe();

    Ref<PlayerController> mPlayer;
    uint64_t mLockOnHandle = 0;
    uint64_t mGrabbedHandle = 0;
    bool mSubscribed = false;
    bool mLockSet = false;
    bool mRetired = false;
};
