/*
 * Checks the command line parser through its one entry point, which yields either the parsed
 * options or nothing plus an error text. Tables of arguments cover the accepted ranges, the
 * malformed numbers and the flags that exclude or need each other. Last comes a look at the values
 * that a good line leaves in the result.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, FrameCountsAreWholeNumbersThatFit) {
    struct Case {
        const char* value;
        bool ok;
        int frames;
    };
    // The edges of a signed 32-bit count: 2147483647 is the largest that fits and 2147483648 is
    // one too many. 4294967295 would turn into -1 if it were cut to 32 bits. A sign, a leading
    // space or trailing letters must be refused, not skipped.
    const Case cases[] = {
        {"0", true, 0},
        {"300", true, 300},
        {"2147483647", true, 2147483647},
        {"", false, 0},
        {"4294967295", false, 0},
        {"2147483648", false, 0},
        {"-1", false, 0},
        {"12abc", false, 0},
        {" 5", false, 0},
        {"+5", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = CommandLine::Parse({"--headless", "--frames", c.value}, error);
        EXPECT_EQ(cl.has_value(), c.ok) << "'" << c.value << "'";
        if (cl) {
            EXPECT_EQ(cl->frames, c.frames) << c.value;
        } else {
            // A refusal has to name the flag, so that the user knows which argument to correct.
            EXPECT_NE(error.find("--frames"), std::string::npos) << error;
        }
    }
}

TEST(CommandLineTest, LevelBotSeedAndRecordingFlags) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* errorPart;
    };
    // For refused lines errorPart is a fragment the message must contain; for accepted ones it is
    // left empty and not looked at. The seed takes the full unsigned 32-bit range, so 4294967295
    // passes and 4294967296 does not. A replay counts as windowless here: a screenshot is refused
    // with it even without --headless.
    const Case cases[] = {
        {{"--level", "3", "--autoplay", "--autoplay-levels", "2", "--seed", "4294967295"}, true, ""},
        {{"--analytics-log", "a.jsonl", "--record", "r.replay"}, true, ""},
        {{"--replay", "r.replay"}, true, ""},
        {{"--level", "0"}, false, "--level needs a whole number from 1 to 1000000, not '0'"},
        {{"--level", "1000001"}, false, "--level needs a whole number from 1 to 1000000, not '1000001'"},
        {{"--headless", "--screenshot", "x.png"}, false, "--screenshot needs a window"},
        {{"--replay", "r.replay", "--screenshot", "x.png"}, false, "--screenshot needs a window"},
        {{"--screenshot", "x.png"}, true, ""},
        {{"--level", "two"}, false, "--level"},
        {{"--autoplay-levels", "-1"}, false, "--autoplay-levels"},
        {{"--seed", "4294967296"}, false, "--seed needs a whole number from 0 to 4294967295"},
        {{"--record"}, false, "--record needs a value"},
        {{"--record", "a", "--replay", "b"}, false, "do not go together"},
        {{"--replay", "b", "--autoplay"}, false, "--replay takes"},
        {{"--replay", "b", "--level", "2"}, false, "--replay takes"},
        {{"--steady-clock", "--screenshot", "a.png", "--frames", "40"}, true, ""},
        {{"--autoplay-human", "--seeds", "20"}, true, ""},
        {{"--autoplay-human", "--seeds", "0"},
         false,
         "--seeds needs a whole number from 1 to 1000000, not '0'"},
        {{"--autoplay-human", "--seeds", "many"},
         false,
         "--seeds needs a whole number from 1 to 1000000, not 'many'"},
        {{"--seeds", "5"}, false, "--seeds goes with --autoplay-human"},
        {{"--replay", "b", "--autoplay-human"}, false, "--replay takes"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = CommandLine::Parse(c.args, error);
        EXPECT_EQ(cl.has_value(), c.ok) << c.args[0] << " " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
    std::string error;
    auto cl = CommandLine::Parse({"--level", "3", "--autoplay", "--seed", "7"}, error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->level, 3);
    EXPECT_TRUE(cl->autoplay);
    EXPECT_EQ(cl->seed, 7);
    // The flag was not given, so the field keeps -1, which differs from any count a user could
    // pass: "-1" is refused above.
    EXPECT_EQ(cl->autoplayLevels, -1);
}
