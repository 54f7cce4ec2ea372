#include "engine/core/detail/ComponentPool.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace {

class PoolTicker final : public engine::Component {
public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

// Of a size class no other test's component falls in: a block another test freed in the same
// process would be handed out first and break the row.
class PoolRow final : public engine::Component {
public:
    std::uint8_t bytes[200] = {};
};

class PoolWide final : public engine::Component {
public:
    alignas(64) float lanes[16] = {};
};

class PoolLarge final : public engine::Component {
public:
    std::uint8_t bytes[2048] = {};
};

}  // namespace

ROOMY_REFLECT(PoolTicker, "PoolTicker", t) {}
ROOMY_REFLECT(PoolRow, "PoolRow", t) {}
ROOMY_REFLECT(PoolWide, "PoolWide", t) {}
ROOMY_REFLECT(PoolLarge, "PoolLarge", t) {}

namespace {

using roomy_test::WorldTest;

class ComponentPoolTest : public WorldTest {
protected:
    engine::GameObject* Object(int i) { return world->activeScene().CreateObject("O" + std::to_string(i)); }
};

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST_F(ComponentPoolTest, ComponentsMadeOneAfterAnotherSitSideBySide) {
    if (!engine::component_pool::Pooling()) GTEST_SKIP() << "sanitiser build: components use the general heap";
    // Each object brings its own blocks (the object, its transform); the components must still be
    // one block apart, bar the step into a new slab.
    const std::uintptr_t block = (sizeof(PoolRow) + 15) / 16 * 16;
    std::vector<std::uintptr_t> at;
    for (int i = 0; i < 200; ++i) at.push_back(Address(Object(i)->AddComponent<PoolRow>()));
    int apart = 0;
    for (std::size_t i = 1; i < at.size(); ++i) apart += at[i] - at[i - 1] == block;
    EXPECT_GE(apart, 197);
}

TEST_F(ComponentPoolTest, AFreedComponentsBlockGoesToTheNextOfItsSize) {
    engine::GameObject* o = Object(0);  // its transform is a component too
    const std::size_t before = engine::component_pool::LiveBlocks();
    PoolTicker* first = o->AddComponent<PoolTicker>();
    const std::uintptr_t freedAt = Address(first);
    EXPECT_EQ(engine::component_pool::LiveBlocks(), before + (engine::component_pool::Pooling() ? 1 : 0));
    engine::Destroy(first);
    world->ApplyStructuralChanges();
    EXPECT_EQ(engine::component_pool::LiveBlocks(), before);
    PoolTicker* next = o->AddComponent<PoolTicker>();
    if (engine::component_pool::Pooling()) {
        EXPECT_EQ(Address(next), freedAt);
    }
    EXPECT_EQ(next->ticks, 0u);  // a fresh object, whatever the block held
}

TEST_F(ComponentPoolTest, OverAlignedAndLargeComponentsKeepTheirAlignmentAndRunTheirHooks) {
    engine::GameObject* o = Object(0);
    for (int i = 0; i < 8; ++i) {
        PoolWide* wide = o->AddComponent<PoolWide>();
        EXPECT_EQ(Address(wide->lanes) % 64, 0u) << i;
        PoolLarge* large = o->AddComponent<PoolLarge>();
        large->bytes[2047] = 7;
        EXPECT_EQ(Address(large) % alignof(PoolLarge), 0u) << i;
    }
    PoolTicker* ticker = o->AddComponent<PoolTicker>();
    world->RunFrame(1.0f / 60.0f);
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ticker->ticks, 2u);
    engine::Destroy(o);
    world->ApplyStructuralChanges();
}

}  // namespace
