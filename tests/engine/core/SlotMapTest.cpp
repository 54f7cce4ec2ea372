// The slot map behind object handles, collision shapes and rigid bodies: a
// handle reaches its value until the value is erased, never what reuses the slot.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/detail/SlotMap.h"

namespace roomy_test {
namespace {

using engine::SlotMap;
using Handle = engine::SlotHandle<>;

TEST(SlotMapTest, AHandleGoesStaleOnEraseAndStaysStaleWhenTheSlotIsReused) {
    SlotMap<int> map;
    const Handle a = map.Insert(1);
    const Handle b = map.Insert(2);
    ASSERT_NE(map.Get(a), nullptr);
    EXPECT_EQ(*map.Get(a), 1);
    EXPECT_EQ(*map.Get(b), 2);
    EXPECT_FALSE(a.IsNull());

    EXPECT_TRUE(map.Erase(a));
    EXPECT_EQ(map.Get(a), nullptr);
    EXPECT_FALSE(map.Contains(a));
    EXPECT_FALSE(map.Erase(a));  // twice does nothing
    EXPECT_EQ(map.size(), 1u);

    const Handle c = map.Insert(3);
    EXPECT_EQ(c.index, a.index);  // the freed slot is reused, not a new one made
    EXPECT_NE(c.generation, a.generation);
    EXPECT_EQ(map.slotCount(), 3u);
    EXPECT_EQ(map.Get(a), nullptr);
    ASSERT_NE(map.Get(c), nullptr);
    EXPECT_EQ(*map.Get(c), 3);
    EXPECT_EQ(*map.Get(b), 2);
    EXPECT_FALSE(map.Erase(a));  // a stale handle cannot erase the slot's new value
    EXPECT_EQ(*map.Get(c), 3);
}

TEST(SlotMapTest, NullOutOfRangeAndWrongGenerationHandlesReachNothing) {
    SlotMap<int> map;
    const Handle live = map.Insert(7);
    const std::vector<Handle> cases = {
        {},                                  // null
        {0, 1},                              // slot 0 is never used
        {live.index + 1, live.generation},   // past the last slot
        {0xFFFFFFFFu, live.generation},      // far past it
        {live.index, live.generation + 1},   // a generation not handed out yet
        {live.index, 0},
    };
    for (const Handle h : cases) {
        SCOPED_TRACE(testing::Message() << "handle {" << h.index << ", " << h.generation << "}");
        EXPECT_EQ(map.Get(h), nullptr);
        EXPECT_FALSE(map.Erase(h));
    }
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(*map.Get(live), 7);
}

TEST(SlotMapTest, EraseReleasesTheValueAtOnce) {
    SlotMap<std::shared_ptr<int>> map;
    auto value = std::make_shared<int>(5);
    const Handle h = map.Insert(value);
    EXPECT_EQ(value.use_count(), 2);
    map.Erase(h);
    EXPECT_EQ(value.use_count(), 1);  // not held until the slot is reused or the map goes
}

TEST(SlotMapTest, ForEachVisitsLiveValuesInIndexOrder) {
    SlotMap<int> map;
    std::vector<Handle> handles;
    for (int i = 0; i < 5; ++i) handles.push_back(map.Insert(10 + i));
    map.Erase(handles[1]);
    map.Erase(handles[3]);
    std::vector<std::pair<std::uint32_t, int>> seen;
    map.ForEach([&](std::uint32_t index, int& value) { seen.emplace_back(index, value); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, int>>{{handles[0].index, 10},
                                                                {handles[2].index, 12},
                                                                {handles[4].index, 14}}));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.HandleAt(handles[2].index), handles[2]);
    EXPECT_EQ(map.At(handles[4].index), 14);
}

// An 8-bit generation wraps after 255 reuses of a slot; the 32-bit one the users
// have wraps the same way, only later.
TEST(SlotMapTest, GenerationWrapsPastZeroAndEveryHandleGoesStaleOnItsErase) {
    SlotMap<int, std::uint8_t> map;
    std::vector<engine::SlotHandle<std::uint8_t>> handles;
    for (int round = 0; round < 600; ++round) {
        const auto h = map.Insert(round);
        ASSERT_NE(h.generation, 0) << "round " << round;  // 0 would match zero-initialised handles
        ASSERT_EQ(h.index, 1u);
        if (!handles.empty()) {
            ASSERT_EQ(map.Get(handles.back()), nullptr) << "round " << round;
        }
        ASSERT_EQ(*map.Get(h), round);
        handles.push_back(h);
        ASSERT_TRUE(map.Erase(h));
        ASSERT_EQ(map.Get(h), nullptr) << "round " << round;
    }
    // The generations ran 1..255 and then began again at 1.
    EXPECT_EQ(handles[254].generation, 255);
    EXPECT_EQ(handles[255].generation, 1);
    EXPECT_EQ(map.slotCount(), 2u);
}

}  // namespace
}  // namespace roomy_test
