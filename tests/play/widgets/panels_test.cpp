/*
 * Drives label, score, picture and statistic widgets inside a booted client and checks the texts,
 * colours and visibility they end up with. The fixture turns the gallery on before booting,
 * because the tests hang their own labels under the gallery's canvas or look its widgets up by
 * path. Results are read straight after a call, except in the statistic row, which writes its
 * texts a frame later.
 */
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/kit/widgets/panels/profile_stat_item.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Panels : public testing::Test {
protected:
    Panels() {
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
    }

    // A label of its own on the gallery's canvas.
    Ref<Label> NewLabel(std::string name) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name), Client.Find("Gallery"));
        return object->AddComponent<Label>();
    }

    ClientDriver Client;
};

TEST_F(Panels, ATimerShowsTwoUnitsInItsFormat) {
    const Ref<Label> label = NewLabel("Timer");
    const TimerPanel bare(label->Node().Parent(), TimerBlock(label, "", ""));
    // 29 hours and 3 minutes are 1 day, 5 hours and 3 minutes; the two largest units are kept, so
    // the minutes drop out.
    bare.Content().Set(TimeSpan::FromHours(29) + TimeSpan::FromMinutes(3));
    EXPECT_EQ(label->Text(), "1d 5h");
    // The second unit stays even at zero, hence "7m 0s".
    bare.Content().Set(TimeSpan::FromMinutes(7));
    EXPECT_EQ(label->Text(), "7m 0s");

    const TimerBlock framed(label, "timer_ends_in_format", ":");
    // 3725 seconds are 1h 2m 5s: the seconds drop out, the separator joins the other two, and the
    // format wraps the result.
    framed.Set(TimeSpan::FromSeconds(3725));
    EXPECT_EQ(label->Text(), "Ends in 1h:2m");
    TimerBlock().Set(TimeSpan::FromSeconds(1)); // Without a label.
}

TEST_F(Panels, AScoreLineColoursItsChangeAndBonus) {
    const Ref<Label> label = NewLabel("Score");
    ScoreBlock score(nullptr, label, "score_line_format");
    score.PositiveDeltaColor = Color(0, 1, 0);
    score.NegativeDeltaColor = Color(1, 0, 0);
    score.BonusColor = Color(0, 0, 1);
    // Zeros print as nothing, but the colour tags and the space between them stay, and a zero
    // change takes the positive colour.
    score.SetData({}, 0, 0, 0);
    EXPECT_EQ(label->Text(), "<color=#00FF00></color> <color=#0000FF></color>");
    score.SetData({}, 120, -15, 30);
    EXPECT_EQ(label->Text(), "120 <color=#FF0000>-15</color> <color=#0000FF>+30</color>");
}

TEST_F(Panels, PanelsShowHideAndBlankTheirPictures) {
    const Ref<Label> label = NewLabel("Caption");
    const TextMeshPanel caption(&label->Node(), label);
    PanelExtensions::Hide(&caption);
    EXPECT_FALSE(label->Node().IsActive());
    PanelExtensions::Show(&caption, "Wing leader");
    EXPECT_TRUE(label->Node().IsActive());
    EXPECT_EQ(label->Text(), "Wing leader");
    // The cast gives the null pointer a panel type to pass; the call has to return quietly.
    PanelExtensions::Show(static_cast<const IPanel*>(nullptr));
    const TextMeshPanel unset;
    PanelExtensions::Hide(&unset);

    // An empty flag hides its panel; the avatar's picture is blanked but stays.
    const Ref<Image> avatar = Client.Get<Image>("Battles/Slot/Icon");
    const Ref<Image> flag = Client.Get<Image>("Stars/Slot/Icon");
    const UserBlock user(label, avatar, ImagePanel(&flag->Node(), flag));
    user.SetData("Vega", AssetId<Sprite>(), AssetId<Sprite>());
    EXPECT_EQ(label->Text(), "Vega");
    EXPECT_FALSE(flag->Node().IsActive());
    // Blanking works through a clear colour, so the object keeps its place.
    PanelExtensions::Show(avatar, AssetId<Sprite>());
    EXPECT_TRUE(avatar->Node().IsActive());
    EXPECT_EQ(avatar->Color(), Color::Clear);
}

TEST_F(Panels, AStatisticRowFillsOnTheNextFrame) {
    Client.Tap("WidgetsTab");
    Client.Run(0.3f);
    const Ref<UIProfileStatItem> row = Client.Get<UIProfileStatItem>("Battles");
    row->SetData({0, "profile_stat_battles", 12500, 0, nullptr, "profile_stat_postfix_wins"});
    // SetData alone changes no text yet: the row still shows its earlier number.
    EXPECT_EQ(row->StatValueSimple->Text(), "1 284");
    Client.Step();
    EXPECT_EQ(row->StatValueSimple->Text(), "12\u00A0500 wins");
    EXPECT_EQ(row->StatName->Text(), "Battles won");

    // A total of 10 turns the value into "3/10" without the postfix, and an unknown key is shown
    // as it is.
    row->SetData({1, "no_such_statistic", 3, 10, nullptr, "profile_stat_postfix_wins"});
    Client.Step();
    EXPECT_EQ(row->StatValueSimple->Text(), "3/10");
    EXPECT_EQ(row->StatName->Text(), "no_such_statistic");

    row->SetAnimation();
    EXPECT_EQ(row->CanvGroup->Alpha, 0);
    Client.Run(0.2f);
    EXPECT_EQ(row->CanvGroup->Alpha, 1);
    EXPECT_EQ(row->Node().LocalScale().x, 1);
}

} // namespace
} // namespace corvane
