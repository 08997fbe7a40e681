#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderList.h"

namespace {

struct Slotted {
    int renderSlot = -1;
};

struct Plain {};

template <class T, bool S> std::vector<T*> Items(const RenderList<T, S>& list) {
    return list.items();
}

} // namespace

// Both kinds of list keep the enabling order through leaves and re-adds, hold an entry once,
// and ignore a leaver they do not hold; a slotted one also after a Clear and through many
// holes closed while entries come and go.
TEST(RenderListTest, KeepsEnableOrderThroughLeavesAndReAdds) {
    auto run = [](auto& list, auto& e) {
        for (auto& x : e)
            list.Add(&x);
        list.Add(&e[1]); // once only
        list.Remove(&e[1]);
        list.Remove(&e[1]); // not held any more
        list.Remove(&e[3]);
        list.Add(&e[1]);
        EXPECT_EQ(Items(list), (std::vector{&e[0], &e[2], &e[4], &e[1]}));
        list.Clear();
        list.Remove(&e[0]); // held before the Clear only
        list.Add(&e[2]);
        list.Add(&e[0]);
        EXPECT_EQ(Items(list), (std::vector{&e[2], &e[0]}));
    };
    RenderList<Slotted, true> slotted;
    std::vector<Slotted> s(5);
    run(slotted, s);
    RenderList<Plain> plain;
    std::vector<Plain> p(5);
    run(plain, p);

    // Pieces of bursts come and go for a long time: the list stays as long as what it holds,
    // in order.
    RenderList<Slotted, true> churn;
    std::vector<Slotted> many(64);
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 8; ++k)
            churn.Add(&many[static_cast<size_t>((round * 8 + k) % 64)]);
        for (int k = 0; k < 6; ++k)
            churn.Remove(&many[static_cast<size_t>((round * 8 + k + 13) % 64)]);
    }
    std::vector<Slotted*> held = Items(churn);
    EXPECT_LE(held.size(), 64u);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i]->renderSlot, static_cast<int>(i));
}
