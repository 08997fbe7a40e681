#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, FrameCountsAreWholeNumbersThatFit) {
    struct Case {
        const char* value;
        bool ok;
        int frames;
    };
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
            EXPECT_NE(error.find("--frames"), std::string::npos) << error;
        }
    }
}
