/*
 * Checks the rules that turn a level number into a template name, a boss period and a boss icon,
 * and a skin number into resource names. The tables pick levels on both sides of each boundary,
 * where an off-by-one would show.
 */
#include <gtest/gtest.h>

#include "flow/ConstFunc.h"
#include "flow/FlowTest.h"
#include "flow/GameManager.h"

class LevelSequenceTest : public FlowTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so the engine starts on the fixture's data.
        mResourceDir = FixtureDir() + "/flow";
        FlowTest::SetUp();
    }
    std::string TemplateFor(int level) {
        PlayerData::Instance()->CurrentLevel = level;
        return GameManager::Instance()->GetLevelTemplateName();
    }
};

TEST_F(LevelSequenceTest, GuidesOnceThenTheRegularCycle) {
    // Levels 1 to 3 are guides, then twenty templates repeat: level 24 gives (24 - 4) % 20 + 1 =
    // 1, so Level_01 again. Levels below 1 have no template.
    const std::pair<int, const char*> cases[] = {
        {1, "Guide_A"},   {3, "Guide_C"},   {4, "Level_01"}, {23, "Level_20"}, {24, "Level_01"},
        {43, "Level_20"}, {44, "Level_01"}, {0, ""},         {-1, ""},
    };
    for (const auto& [level, name] : cases)
        EXPECT_EQ(TemplateFor(level), name) << level;
}

TEST_F(LevelSequenceTest, PeriodsAndBossIcons) {
    struct Row {
        int level, first, last, length;
        bool firstMeeting;
        const char* boss;
    };
    // Periods are five levels long: level 10 lies in 6 to 10. Level 0 is a case of its own with a
    // period of three. A first meeting means the first level of a period, even when the boss has
    // appeared before, as Boss_Road at 26.
    const Row rows[] = {
        {0, 1, 3, 3, false, "Boss_Jail"},     {1, 1, 5, 5, true, "Boss_Office"},
        {5, 1, 5, 5, false, "Boss_Office"},   {6, 6, 10, 5, true, "Boss_Road"},
        {10, 6, 10, 5, false, "Boss_Road"},   {11, 11, 15, 5, true, "Boss_Hospital"},
        {16, 16, 20, 5, true, "Boss_Home"},   {21, 21, 25, 5, true, "Boss_School"},
        {26, 26, 30, 5, true, "Boss_Road"},   {31, 31, 35, 5, true, "Boss_Police"},
        {36, 36, 40, 5, true, "Boss_Home"},   {45, 41, 45, 5, false, "Boss_Jail"},
        {46, 46, 50, 5, true, "Boss_Office"},
    };
    GameManager* gm = GameManager::Instance();
    for (const Row& r : rows) {
        EXPECT_EQ(gm->GetStartLevelOfPeriod(r.level), r.first) << r.level;
        EXPECT_EQ(gm->GetEndLevelOfPeriod(r.level), r.last) << r.level;
        EXPECT_EQ(gm->GetLevelPeriod(r.level), r.length) << r.level;
        EXPECT_EQ(gm->IsFirstMeetBossLevel(r.level), r.firstMeeting) << r.level;
        EXPECT_EQ(gm->GetBossIconName(r.level), r.boss) << r.level;
        EXPECT_FALSE(gm->IsBossLevel(r.level));
    }
    PlayerData::Instance()->CurrentLevel = 7;
    // Here -1 stands for the current level: 7 lies in the period that starts at 6.
    EXPECT_EQ(gm->GetStartLevelOfPeriod(-1), 6);
}

TEST_F(LevelSequenceTest, SkinResourceNamesPadToTwoDigits) {
    EXPECT_EQ(ConstFunc::LegIconNameOfID(0), "Leg_00");
    EXPECT_EQ(ConstFunc::LegBarNameOfID(9), "LegBar_09");
    EXPECT_EQ(ConstFunc::LegBgNameOfID(12), "LegBG_12");
    // Two digits is a minimum width; longer numbers are not cut.
    EXPECT_EQ(ConstFunc::HandsNameOfID(100), "Hands_100");
}
