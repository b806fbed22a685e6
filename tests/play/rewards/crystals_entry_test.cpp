/*
 * Plays two kinds of reward entry on small templates compiled for the test. A presenter's OnOpen
 * fills a spawned entry, StartStep sets the crystals counting down, and CloseRequested tells when
 * that entry is done. The same entry is opened several times in a row, so the tests also show that
 * a new opening replaces what the last one left behind.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The features entry has five lines in all, which the call with six features below relies on.
const TestContent::Sources Sources = {{"crystals/crystals_entry.yaml", R"(
CrystalsRewardView: {ValueText: Value, BonusText: Bonus, FlySource: .}
children:
  Value: {Label: {}}
  Bonus: {Label: {}}
)"},
                                      {"crystals/features_entry.yaml", R"(
OfferFeaturesRewardView: {FeatureViews: [A, B, C, D, E]}
children:
  A: {OfferFeatureView: {Title: A}, Label: {}}
  B: {OfferFeatureView: {Title: B}, Label: {}}
  C: {OfferFeatureView: {Title: C}, Label: {}}
  D: {OfferFeatureView: {Title: D}, Label: {}}
  E: {OfferFeatureView: {Title: E}, Label: {}}
)"}};

class RewardEntries : public testing::Test {
protected:
    RewardEntries() {
        client.Boot();
        client.Compile(Sources);
    }

    // Members are destroyed in reverse order, so this owner of the event handlers outlives the
    // client declared after it.
    Object owner;
    ClientDriver client;
};

TEST_F(RewardEntries, CrystalsCountDownBonusFirstWhileTheyFlyAndTheEntryEndsWithTheFlight) {
    const Ref<CrystalsRewardView> entry = client.Spawn("crystals_entry")->GetComponent<CrystalsRewardView>();
    int closes = 0;
    entry->CloseRequested.Add(&owner, [&] { ++closes; });
    // A hidden node reads as empty text, so two hidden labels joined by a space compare equal to a
    // single space.
    const auto text = [&](std::string_view name) {
        const Ref<SceneObject> object = entry->Node().Find(name);
        return object->IsActive() ? object->GetComponent<Label>()->Text() : "";
    };
    CrystalsRewardPresenter(100, 50).OnOpen(*entry);
    EXPECT_EQ(text("Value") + " " + text("Bonus"), "100 +50");
    entry->StartStep();
    // The second condition ends the wait when the entry closes before the bonus is seen at zero.
    // The check below then judges the value instead of the wait running on.
    client.WaitUntil([&] { return entry->Bonus() == 0 || closes > 0; });
    EXPECT_GT(entry->Value(), 90) << "the bonus goes first";
    client.WaitUntil([&] { return closes > 0; });
    EXPECT_TRUE(entry->Finished());
    EXPECT_EQ(text("Value") + " " + text("Bonus"), " ") << "both counted to nothing";

    // The handler stays subscribed when the entry is opened again, so closes goes on from 1: this
    // empty reward makes it 2 and the tapped one 3.
    CrystalsRewardPresenter(0, 0).OnOpen(*entry);
    entry->StartStep();
    client.Step(2);
    EXPECT_EQ(closes, 2) << "nothing to fly ends at once";
    CrystalsRewardPresenter(3, 0).OnOpen(*entry);
    EXPECT_EQ(text("Value"), "3") << "a value shows its text again";

    entry->StartStep();
    client.Step(2);
    entry->NextStep();
    EXPECT_EQ(closes, 3) << "a tap ends the count and the entry";
    EXPECT_EQ(entry->Value(), 0);
}

TEST_F(RewardEntries, OfferFeaturesFillTheLinesThereAreAndHideTheRest) {
    const Ref<OfferFeaturesRewardView> entry = client.Spawn("features_entry")->GetComponent<OfferFeaturesRewardView>();
    // Writes one sign for each line: o is in sight without text, x is in sight with text and - is
    // hidden.
    const auto shown = [&] {
        std::string seen;
        for (const char* name : {"A", "B", "C", "D", "E"})
            if (const Ref<SceneObject> line = entry->Node().Find(name); line->IsActive())
                seen += line->GetComponent<Label>()->Text().empty() ? 'o' : 'x';
            else
                seen += '-';
        return seen;
    };
    OfferFeaturesRewardPresenter(std::nullopt).OnOpen(*entry);
    EXPECT_EQ(shown(), "ooooo") << "no features leave the template as it is";
    const auto features = [](int count) {
        std::vector<OfferFeature> list(count);
        // The label needs some text here, because a filled line with an empty one would read as o,
        // like an untouched line.
        for (int i = 0; i < count; ++i)
            list[i].Title = "rewards_total";
        return list;
    };
    OfferFeaturesRewardPresenter(features(3)).OnOpen(*entry);
    EXPECT_EQ(shown(), "xxx--");
    // The sixth feature finds no line and is left out, while D and E, hidden by the call before,
    // come back.
    OfferFeaturesRewardPresenter(features(6)).OnOpen(*entry);
    EXPECT_EQ(shown(), "xxxxx");
    EXPECT_TRUE(entry->Finished());
}

} // namespace
} // namespace corvane
