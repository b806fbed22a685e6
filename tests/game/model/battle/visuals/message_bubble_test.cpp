/*
 * Checks how the bubble manager shows, replaces or refuses message bubbles, and how a bubble ends.
 * Show takes a template and puts a pooled copy on the screen, which stays in the manager's list
 * until its animation ends, another bubble forces it out, or the list is cleared. The fixture
 * registers a pool manager and a small loading screen as services of the application. Bubbles that
 * start behind that screen wait for its event.
 */
#include "game/model/battle/visuals/message_bubble.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/model/mechanics/balance_configs.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A loading screen reduced to one flag. Hide lowers the flag before it raises the event, so a
// listener that asks Active from within the event is already told that the screen is gone.
class Curtain final : public Object, public ILoadscreenManager {
public:
    bool Up = false;

    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    bool Active() const override { return Up; }
    void Show(Ref<ILoadingProgress>) override { Up = true; }
    void Hide(const Ref<ILoadingProgress>&) override {
        Up = false;
        HideScreenEvent();
    }
};

struct MessageBubbleTest : BalanceConfigs, Stage {
    MessageBubbleTest() {
        ResourceSystem::CreateSingleton<PoolManagerConfig>();
        AppController::Set(Service::Of<IPoolManager>(Pools));
        AppController::Set(Service::Of<ILoadscreenManager>(Loading));
    }
    ~MessageBubbleTest() override {
        // The bubbles go back while the pool service is still registered; releasing the
        // application first would take it away from under them.
        Bubbles.Clear();
        AppController::ReleaseInstance();
    }

    // The template stays inactive and carries its show type. Its name matters too, since copies
    // keep it and the tests tell the bubbles apart by it.
    static Ref<MessageBubbleController> Template(std::string name, BubbleShowType type) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->SetActive(false);
        const Ref<MessageBubbleController> bubble = object->AddComponent<MessageBubbleController>();
        bubble->ShowType = type;
        return bubble;
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const Ref<MessageBubbleController>& bubble : Bubbles.Shown())
            names.push_back(bubble->Node().Name());
        return names;
    }

    Ptr<PoolManager> Pools = Make<PoolManager>();
    Ptr<Curtain> Loading = Make<Curtain>();
    // Declared last and therefore destroyed first, while the fixture still holds the pools and the
    // loading screen.
    MessageBubbleManager Bubbles;
};

TEST_F(MessageBubbleTest, ShowTypesJoinReplaceOrWaitForAnEmptyScreen) {
    const Ref<MessageBubbleController> normal = Template("normal", BubbleShowType::Normal);
    const Ref<MessageBubbleController> force = Template("force", BubbleShowType::Force);
    const Ref<MessageBubbleController> quiet = Template("quiet", BubbleShowType::Hide);

    // An empty reference and an empty link are both answered with false and leave the screen as it
    // was.
    EXPECT_FALSE(Bubbles.Show(Ref<MessageBubbleController>()));
    EXPECT_FALSE(Bubbles.Show(MessageBubbleControllerLink()));
    // Normal bubbles join those already up, so one template shown twice gives two entries under
    // the same name.
    EXPECT_TRUE(Bubbles.Show(normal));
    EXPECT_TRUE(Bubbles.Show(normal));
    EXPECT_FALSE(Bubbles.Show(quiet)) << "refused while another is up";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"normal", "normal"}));

    // Kept from before the replacement, so that the very copy that was pushed out can be checked
    // afterwards.
    const Ref<MessageBubbleController> first = Bubbles.Shown().front();
    EXPECT_TRUE(Bubbles.Show(force));
    EXPECT_EQ(Shown(), std::vector<std::string>{"force"});
    EXPECT_FALSE(first->Node().IsActive()) << "back in its pool";
    EXPECT_NE(Bubbles.Shown().front(), force) << "a copy is shown, never the template";

    Bubbles.Clear();
    // The same template that was refused above is accepted now that no other bubble is up.
    EXPECT_TRUE(Bubbles.Show(quiet));
    EXPECT_EQ(Shown(), std::vector<std::string>{"quiet"});
}

TEST_F(MessageBubbleTest, ABubbleGoesWhenItsAnimationEndsAndCanBeShownAgain) {
    const Ref<MessageBubbleController> banner = Template("banner", BubbleShowType::Normal);
    banner->Node().SetPosition({0, 3, 0});
    ASSERT_TRUE(Bubbles.Show(banner));
    const Ref<MessageBubbleController> shown = Bubbles.Shown().front();
    EXPECT_TRUE(shown->Node().IsActive());
    EXPECT_EQ(shown->Node().Position(), banner->SpawnPosition());

    // The template has no clip that could end, so the end is reported by hand.
    shown->OnAnimationEnd();
    EXPECT_TRUE(Bubbles.Shown().empty());
    ASSERT_TRUE(Bubbles.Show(banner));
    // Because the instance is reused, whatever the first use attached to it must be gone by now,
    // or it would act again in the second.
    EXPECT_EQ(Bubbles.Shown().front(), shown) << "the pool hands the same instance out again";
    EXPECT_EQ(Bubbles.Shown().size(), 1u) << "the second use does not hide it twice";
}

TEST_F(MessageBubbleTest, ABubbleBehindTheLoadingScreenWaitsForItToGo) {
    const Ref<MessageBubbleController> banner = Template("banner", BubbleShowType::Normal);
    Loading->Show(nullptr);
    // Show succeeds behind the loading screen as well and lists the bubble at once. The waiting is
    // a state of the bubble itself, which the screen's hide event ends.
    ASSERT_TRUE(Bubbles.Show(banner));
    const Ref<MessageBubbleController> shown = Bubbles.Shown().front();
    EXPECT_TRUE(shown->WaitsForLoadingScreen());
    Loading->Hide(nullptr);
    EXPECT_FALSE(shown->WaitsForLoadingScreen());

    shown->Node().SetActive(false);
    EXPECT_FALSE(shown->NeedToDestroyEvent.HasListeners()) << "a disabled bubble drops its listeners";
}

} // namespace
} // namespace corvane
