#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "game/app/game_state.h"

namespace qt {
namespace {

class OuterState final : public NestedState {
  public:
    std::string_view Name() const override { return "OuterState"; }
};

class InnerState final : public GameState {
  public:
    std::string_view Name() const override { return "InnerState"; }
    void OnExit() override { ++exits; }
    int exits = 0;
};

// The root forgets every nested state's inner state at the end of a run, without knowing
// which states nest, and without running the forgotten states' exits.
TEST(NestedStateTest, ForgettingReachesEveryNestedStateThatStillExists) {
    OuterState first;
    InnerState inner;
    first.ChangeState(inner);
    auto second = std::make_unique<OuterState>();
    second->ChangeState(inner);
    auto gone = std::make_unique<OuterState>();
    gone->ChangeState(inner);
    gone.reset();  // a nested state that went away is no longer asked

    NestedState::ForgetAllInnerStates();
    EXPECT_EQ(first.GetGameState(), nullptr);
    EXPECT_EQ(second->GetGameState(), nullptr);
    EXPECT_EQ(inner.exits, 0);

    // A forgotten machine starts from nothing: the next change runs no old exit.
    first.ChangeState(inner);
    EXPECT_EQ(first.GetGameState(), &inner);
    EXPECT_EQ(inner.exits, 0);
}

}  // namespace
}  // namespace qt
