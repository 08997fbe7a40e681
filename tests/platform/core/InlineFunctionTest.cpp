#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/InlineFunction.h"

// Moves carry the callable and its captures; an empty std::function or a null pointer makes an
// empty one; each capture is released exactly once, on reset or destruction.
TEST(InlineFunction, MovesCallsAndReleasesItsCaptureOnce) {
    auto held = std::make_shared<int>(5);
    {
        InlineFunction<int(int)> f = [held](int x) { return *held + x; };
        EXPECT_EQ(held.use_count(), 2);
        InlineFunction<int(int)> g = std::move(f);
        EXPECT_FALSE(f);
        ASSERT_TRUE(g);
        EXPECT_EQ(g(2), 7);
        EXPECT_EQ(held.use_count(), 2);
        InlineFunction<int(int)> h;
        h = std::move(g);
        EXPECT_EQ(h(1), 6);
        h = nullptr;
        EXPECT_EQ(held.use_count(), 1);
        h = [held](int x) { return x * *held; };
        EXPECT_EQ(h(3), 15);
    }
    EXPECT_EQ(held.use_count(), 1);

    InlineFunction<void()> fromEmpty = std::function<void()>{};
    EXPECT_FALSE(fromEmpty);
    void (*none)() = nullptr;
    InlineFunction<void()> fromNull = none;
    EXPECT_FALSE(fromNull);
}
