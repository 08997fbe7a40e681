#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/internal/PairBroadphase.h"

namespace {

struct Box {
    btVector3 centre, half;
    btBroadphaseProxy* proxy = nullptr;
    btVector3 Min() const { return centre - half; }
    btVector3 Max() const { return centre + half; }
};

// Boxes in a pile-sized space fed to the broadphase step by step, as a world's moves would.
class PairBroadphaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        mBroadphase = std::make_unique<PairBroadphase>(0.4f);
        mBroadphase->m_prediction = 0.5f;
        std::uniform_real_distribution<float> at(-4, 4), size(0.1f, 0.6f);
        for (int i = 0; i < 200; ++i) {
            Box b{{at(mRandom), at(mRandom) * 0.3f, at(mRandom)},
                  {size(mRandom), size(mRandom), size(mRandom)}};
            b.proxy = mBroadphase->createProxy(b.Min(), b.Max(), 0, &b, 1, 1, nullptr);
            mBoxes.push_back(b);
        }
        for (Box& b : mBoxes)
            b.proxy->m_clientObject = &b;
        mBroadphase->calculateOverlappingPairs(nullptr);
    }
    void TearDown() override {
        for (Box& b : mBoxes)
            if (b.proxy) mBroadphase->destroyProxy(b.proxy, nullptr);
    }

    // Moves this share of the boxes by up to `reach` and lets the broadphase look for pairs.
    void Step(float share, float reach) {
        std::uniform_real_distribution<float> pick(0, 1), move(-reach, reach);
        for (Box& b : mBoxes) {
            if (!b.proxy || pick(mRandom) >= share) continue;
            b.centre += btVector3(move(mRandom), move(mRandom), move(mRandom));
            mBroadphase->setAabb(b.proxy, b.Min(), b.Max(), nullptr);
        }
        mBroadphase->calculateOverlappingPairs(nullptr);
    }

    // Every two boxes that overlap are a pair.
    void ExpectEveryOverlapPaired() {
        btOverlappingPairCache* cache = mBroadphase->getOverlappingPairCache();
        int missing = 0;
        for (size_t i = 0; i < mBoxes.size(); ++i) {
            for (size_t j = i + 1; j < mBoxes.size(); ++j) {
                const Box &a = mBoxes[i], &b = mBoxes[j];
                if (!a.proxy || !b.proxy || !TestAabbAgainstAabb2(a.Min(), a.Max(), b.Min(), b.Max()))
                    continue;
                if (!cache->findPair(a.proxy, b.proxy)) ++missing;
            }
        }
        EXPECT_EQ(missing, 0);
    }

    std::mt19937 mRandom{7};
    std::unique_ptr<PairBroadphase> mBroadphase;
    std::vector<Box> mBoxes;
};

} // namespace

// Whichever search a step takes (few boxes moved, most moved, long jumps, boxes woken after
// resting several steps), no overlap goes unpaired.
TEST_F(PairBroadphaseTest, EveryOverlapIsPairedWhicheverSearchAStepTakes) {
    struct Case {
        const char* name;
        float share, reach;
        int steps;
    } cases[] = {
        {"a pile settling: few move a little", 0.05f, 0.05f, 30},
        {"a blast: most move far", 0.9f, 0.8f, 10},
        {"some jump across the pile", 0.1f, 4.0f, 10},
        {"all rest, then a few wake", 0.0f, 0.0f, 4},
        {"the woken move", 0.2f, 0.3f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.steps; ++i) {
            Step(c.share, c.reach);
            ExpectEveryOverlapPaired();
        }
    }
}

// A box destroyed after it moved and before the step's search is not looked up.
TEST_F(PairBroadphaseTest, BoxDestroyedBetweenItsMoveAndTheSearchIsDropped) {
    for (int i = 0; i < 20; ++i) {
        Box& b = mBoxes[static_cast<size_t>(i)];
        b.centre += btVector3(2, 0, 0);
        mBroadphase->setAabb(b.proxy, b.Min(), b.Max(), nullptr);
        mBroadphase->destroyProxy(b.proxy, nullptr);
        b.proxy = nullptr;
    }
    mBroadphase->calculateOverlappingPairs(nullptr);
    ExpectEveryOverlapPaired();
}

// A box nudged inside its stretched box every step stays in the moving tree, as one the
// broadphase's own update keeps there, and the step's search leaves every stage a valid one.
TEST_F(PairBroadphaseTest, BoxMovingInsideItsStretchedBoxStaysInTheMovingTree) {
    Box& nudged = mBoxes[0];
    for (int i = 0; i < 6; ++i) {
        nudged.centre += btVector3(0.001f, 0, 0);
        Step(0.3f, 0.05f);
        mBroadphase->setAabb(nudged.proxy, nudged.Min(), nudged.Max(), nullptr);
        mBroadphase->calculateOverlappingPairs(nullptr);
        const auto* proxy = static_cast<const btDbvtProxy*>(nudged.proxy);
        EXPECT_NE(proxy->stage, static_cast<int>(btDbvtBroadphase::STAGECOUNT));
        EXPECT_TRUE(proxy->leaf->volume.Contain(btDbvtVolume::FromMM(nudged.Min(), nudged.Max())));
        for (const Box& b : mBoxes) {
            const int stage = static_cast<const btDbvtProxy*>(b.proxy)->stage;
            EXPECT_TRUE(stage >= 0 && stage <= static_cast<int>(btDbvtBroadphase::STAGECOUNT));
        }
    }
    ExpectEveryOverlapPaired();
}
