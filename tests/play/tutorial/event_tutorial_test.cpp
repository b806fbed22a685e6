#include "game/presentation/screens/tutorial/event_tutorial.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

const ConfigId<AbstractPresenterConfig>
    Sample(AssetResolver::MakeId("Assets/Editor/Configs/tutorial_presenters/EventTutorial.asset"));

class EventTutorials : public testing::Test {
protected:
    EventTutorials() {
        client.Boot();
        client.Run(0.5f);
    }

    static Ref<EventTutorialView> View() {
        const auto views = World::Current().FindComponents<EventTutorialView>();
        return views.empty() ? nullptr : views.front();
    }
    static std::string Sizer() { return std::string(View()->Node().Find("Box/Sizer")->GetComponent<Label>()->Text()); }
    static bool Typing() { return View()->Node().Find("Box/Words")->GetComponent<TimePrint>()->IsPrinting(); }

    ClientDriver client;
};

// Texts follow one another after the opening; a press while one is printed only completes it, and after the last
// text the window closes.
TEST_F(EventTutorials, TheTextsFollowInOrderAndNextWaitsForTheFirst) {
    const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(Sample);
    ASSERT_TRUE(config);
    const auto parameters = config->GetParameters().As<EventTutorialPresenterParameters>();
    ASSERT_TRUE(parameters);
    const auto presenter = Make<EventTutorialPresenter>(parameters);
    ASSERT_TRUE(AppController::View()->OpenWindow<IEventTutorialView>(config->ViewPrefab(), presenter, false));
    client.Step();
    ASSERT_TRUE(View());
    client.WaitUntil([&] { return presenter->Current() == 1; });
    EXPECT_EQ(Sizer(), "A new season is on, pilot. Every battle now earns pass points.");

    ASSERT_TRUE(Typing());
    View()->ActionNextClick();
    EXPECT_FALSE(Typing());
    EXPECT_EQ(presenter->Current(), 1u);
    View()->ActionNextClick();
    EXPECT_EQ(presenter->Current(), 2u);
    EXPECT_EQ(Sizer(), "Points climb the track, and each step of it hands out a reward.");
    View()->NextClicked();
    EXPECT_EQ(presenter->Current(), 3u);
    // The press after the last text closes the window, which is hidden as it closes; one more on it changes nothing.
    const Ref<EventTutorialView> view = View();
    view->NextClicked();
    view->NextClicked();
    client.WaitUntil([] { return !View(); });
    EXPECT_EQ(presenter->Current(), 3u);
}

// A view whose animations last until the test lets them end.
class SlowView final : public Object, public IEventTutorialView {
public:
    bool Opening = true;
    bool Closing = true;
    std::vector<std::string> Texts;
    bool Closed = false;

    void ActionClose() override { Closed = true; }
    void SetText(std::string_view text) override { Texts.emplace_back(text); }
    void SetTextInvisible(std::string_view) override {}
    void SetCharacterImage(AssetId<Sprite>) override {}
    void SetCharacterName(std::string_view) override {}
    Routine PlayOpenAnimation() override {
        co_yield WaitWhile([this] { return Opening; });
    }
    Routine PlayCloseAnimation() override {
        co_yield WaitWhile([this] { return Closing; });
    }
};

// Next is ignored while the open animation plays, so the first text is not skipped, and again once the close
// animation has begun, so the window closes once.
TEST_F(EventTutorials, NextCountsOnlyWhileATextIsShown) {
    const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(Sample);
    const auto presenter = Make<EventTutorialPresenter>(config->GetParameters().As<EventTutorialPresenterParameters>());
    const auto view = Make<SlowView>();
    presenter->OnOpen(*view);
    view->NextClicked();
    client.Run(0.5f);
    EXPECT_EQ(presenter->Current(), 0u);
    view->Opening = false;
    client.Run(0.5f);
    EXPECT_EQ(presenter->Current(), 1u);
    ASSERT_EQ(view->Texts.size(), 2u) << "emptied, then the first text";
    EXPECT_EQ(view->Texts[1], "A new season is on, pilot. Every battle now earns pass points.");
    view->NextClicked();
    view->NextClicked();
    view->NextClicked();
    EXPECT_EQ(presenter->Current(), 3u);
    view->NextClicked();
    client.Run(0.5f);
    EXPECT_FALSE(view->Closed);
    view->Closing = false;
    client.Run(0.5f);
    EXPECT_TRUE(view->Closed);
    presenter->OnClose(*view);
}

// The popup opens once for a start of the event behind the active battle pass, which the settings then remember.
TEST_F(EventTutorials, OpensOnceForEachStartOfTheEvent) {
    const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(Sample);
    ASSERT_TRUE(config->CanOpen());
    EXPECT_TRUE(config->Open(false));
    client.WaitUntil([] { return View() != nullptr; });
    EXPECT_FALSE(config->CanOpen());
    EXPECT_FALSE(config->Open(false));
    Settings::Instance()->ResetTimeByConfig(Sample.Id);
    EXPECT_TRUE(config->CanOpen()) << "a start that differs from the one kept";
}

} // namespace
} // namespace corvane
