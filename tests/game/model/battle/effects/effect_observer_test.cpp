/*
 * Checks whom a broadcast reaches: the sender only on request, a listener registered twice just
 * once, and a listener removed during the broadcast not at all.
 */
#include "game/model/battle/effects/effect_observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

struct Listener final : IEffectObserver {
    std::vector<int> Heard;
    int Name = 0;
    std::function<void()> OnHear;

    explicit Listener(int name) : Name(name) {}
    void OnMessageReceived(IEffectObserver& sender, const Ptr<Object>&) override {
        Heard.push_back(static_cast<Listener&>(sender).Name);
        if (OnHear)
            OnHear();
    }
};

TEST(EffectObservers, ABroadcastReachesTheOthersOnceAndNoneThatWasTakenOff) {
    Listener a(1), b(2), c(3);
    for (Listener* listener : {&a, &b, &b, &c})
        EffectObserverManager::AddObserver(*listener);
    // The removal happens while b is hearing the message, before c's turn.
    b.OnHear = [&] { EffectObserverManager::RemoveObserver(c); };
    EffectObserverManager::BroadcastMessage(a, nullptr, false);
    EXPECT_TRUE(a.Heard.empty());
    EXPECT_EQ(b.Heard, std::vector<int>{1});
    EXPECT_TRUE(c.Heard.empty());
    EffectObserverManager::BroadcastMessage(a, nullptr, true);
    EXPECT_EQ(a.Heard, std::vector<int>{1});
    EXPECT_EQ(b.Heard, (std::vector<int>{1, 1}));
    // The manager is static and the listeners live on this stack, so they must be taken off before
    // the test returns; c already is.
    EffectObserverManager::RemoveObserver(a);
    EffectObserverManager::RemoveObserver(b);
}

} // namespace
} // namespace corvane
