/*
 * Turns the pages of a round pager by fling, drag, arrows and direct calls, and checks which page
 * ends up in the centre and which changes are announced. Slides take several frames, so a test
 * usually calls Settle before it reads the index, the title and the Announced list that the
 * listener fills.
 */
#include "game/presentation/scenes/gallery_pages.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The pager of five sectors on the widgets page of the gallery.
class RoundPages : public testing::Test {
protected:
    RoundPages() {
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
        Client.Tap("WidgetsTab");
        Client.Run(0.3f);
        Pager = Client.Get<RoundPageScroll>("Sectors");
        Pager->PageChangedEvent.Add(Owner::None(), [this](int index) { Announced.push_back(index); });
    }

    void Settle() {
        Client.WaitUntil([&] { return !Pager->Moving(); });
    }
    // Works only while the centred item is a sector page, as in the gallery.
    std::string Centre() const { return Pager->CurrentPageItem().As<GallerySectorPage>()->Title->Text(); }

    ClientDriver Client;
    Ref<RoundPageScroll> Pager;
    std::vector<int> Announced;
};

TEST_F(RoundPages, AFlingFromTheLastWrapsToTheFirstAndAJumpSlidesOnlyItsLastPage) {
    Pager->SetPage(4, false);
    EXPECT_EQ(Centre(), "Last Light");
    // Drops what the jump to the last page announced, so that the fling is judged alone.
    Announced.clear();

    Client.Fling("Sectors", {-300, 0});
    Settle();
    EXPECT_EQ(Pager->CurrentIndex(), 0);
    EXPECT_EQ(Centre(), "Ember Belt");
    EXPECT_EQ(Announced, std::vector{0});

    Pager->SetPage(3, true);
    // The jump from 0 to 3 goes at once to 2, the neighbour of its goal, and slides from there.
    // Page 2 is only a stop on the way and is not announced.
    EXPECT_EQ(Pager->CurrentIndex(), 2);
    EXPECT_TRUE(Pager->Moving());
    Settle();
    EXPECT_EQ(Pager->CurrentIndex(), 3);
    EXPECT_EQ(Centre(), "Saffron Deep");
    EXPECT_EQ(Announced, (std::vector{0, 3}));
    EXPECT_EQ(Client.PointOf(Client.Find("RoundPageItemCenter")).x, Client.PointOf(Client.Find("Sectors")).x);
}

TEST_F(RoundPages, ASlowDragSettlesOnThePageInViewAndTheArrowsTurnOne) {
    // Too short to turn the page, so it slides back to 0; the drag of 330 below turns one.
    Client.Drag("Sectors", {-100, 0});
    Settle();
    EXPECT_EQ(Pager->CurrentIndex(), 0);
    Client.Drag("Sectors", {-330, 0});
    Settle();
    EXPECT_EQ(Pager->CurrentIndex(), 1);
    // New data has announced nothing yet, so settling back on the first page announces it.
    EXPECT_EQ(Announced, (std::vector{0, 1}));

    Client.Tap("Sectors/Previous");
    Settle();
    // The first tap went from 1 to 0, and this one wraps round to 4.
    Client.Tap("Sectors/Previous");
    Settle();
    EXPECT_EQ(Pager->CurrentIndex(), 4);
    EXPECT_EQ(Centre(), "Last Light");
    EXPECT_EQ(Announced, (std::vector{0, 1, 0, 4}));

    // The wheel leaves the pages alone.
    Client.TurnWheel("Sectors", -3);
    Client.Run(0.3f);
    EXPECT_EQ(Pager->CurrentIndex(), 4);
    EXPECT_FALSE(Pager->Moving());
}

TEST_F(RoundPages, NewDataStopsAMoveOfTheOldAndOnePageDoesNotMove) {
    Pager->NextPage();
    // Far enough for the slide to be under way, but not finished.
    Client.Step(2);
    const Ptr<Object> only = Make<GallerySector>("Quiet Shoal", "Nothing");
    Pager->SetData({only});
    // Time enough for the old move to end and announce itself if it were still running.
    Client.Run(1);
    EXPECT_FALSE(Pager->Moving());
    EXPECT_TRUE(Announced.empty());
    EXPECT_EQ(Centre(), "Quiet Shoal");
    EXPECT_FALSE(Client.Find("Sectors/Next")->IsActive());
    // With a single page there is no index 1, so the call changes nothing.
    Pager->SetPage(1, true);
    EXPECT_EQ(Pager->CurrentIndex(), 0);
    EXPECT_FALSE(Pager->Moving());
}

TEST_F(RoundPages, AMoveWithoutAnimationStopsTheSlideUnderWay) {
    Pager->NextPage();
    Client.Step(2);
    ASSERT_TRUE(Pager->Moving());
    Pager->SetPage(3, false);
    Settle();
    Client.Run(0.5f);
    EXPECT_EQ(Pager->CurrentIndex(), 3);
    EXPECT_EQ(Centre(), "Saffron Deep");
    // Page 1, where the stopped slide was heading, is never announced.
    EXPECT_EQ(Announced, std::vector{3});
    EXPECT_EQ(Client.PointOf(Client.Find("RoundPageItemCenter")).x, Client.PointOf(Client.Find("Sectors")).x);
}

TEST_F(RoundPages, ClampedItStopsAtTheEnds) {
    Pager->Clamped = true;
    Pager->SetPage(4, false);
    Announced.clear();
    // Unclamped, this would wrap from 4 to 0.
    Pager->NextPage();
    Settle();
    EXPECT_EQ(Pager->CurrentIndex(), 4);
    EXPECT_TRUE(Announced.empty());

    // The same data elsewhere in the list keeps its page in view.
    std::vector<Ptr<Object>> reversed;
    for (int i = 4; i >= 0; --i)
        reversed.push_back(Pager->GetDataByIndex(i));
    // The pager follows the data, not the index: the sector at 4 is now at 0 and still in the
    // centre.
    Pager->Sort(reversed);
    EXPECT_EQ(Pager->CurrentIndex(), 0);
    EXPECT_EQ(Centre(), "Last Light");
}

} // namespace
} // namespace corvane
