#pragma once
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "support/TestEngine.h"

// A headless engine whose records start fresh each test and reload on Relaunch.
class FlowTest : public EngineTest {
protected:
    void SetUp() override {
        PlayerData::Unload();
        Settings::Unload();
        EngineTest::SetUp();
    }
    void TearDown() override {
        PlayerData::Unload();
        Settings::Unload();
        EngineTest::TearDown();
    }
    void RelaunchWithRecords() {
        PlayerData::Unload();
        Settings::Unload();
        Relaunch();
    }
};
