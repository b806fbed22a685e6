/*
 * Checks two battle labels that pick their text when their object is enabled: the result of a
 * mission and the number of the stage. The fixture supplies a small string table and fresh
 * gameplay data. Each test builds its object inactive, writes the battle's state, and activates
 * the object last, since the state is read at that moment.
 */
#include "game/model/battle/visuals/battle_texts.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/key_strings.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class BattleTextsTest : public BattleFixture {
protected:
    BattleTextsTest() {
        const Ptr<KeyStrings> strings = Make<KeyStrings>();
        // The key for a failed mission is left out of the table, which lets the test reach the
        // case of a key without a text.
        strings->Texts = {{"result_victory", "Victory"}};
        StringSystem::Strings = strings;
        Gameplay->SetData(Make<GameplayData>());
    }
    // The table sits in static state and would otherwise reach into the next test.
    ~BattleTextsTest() override { StringSystem::ReleaseInstance(); }

    static Ptr<AnimationClip> Clip(std::string name) {
        const Ptr<AnimationClip> clip = Make<AnimationClip>();
        clip->SetSource(0, std::move(name));
        clip->SetLength(1);
        return clip;
    }

    // Returns the text still inactive, so the caller can choose the battle's state first. The
    // label and player come back through the references; a second call builds a new object and
    // points both at it, and the checks that follow it read the new pair.
    Ref<GameMissionResultText> ResultText(Ref<Label>& label, Ref<AnimationPlayer>& player) {
        const Ref<SceneObject> object = SceneObject::Create("result");
        object->SetActive(false);
        label = object->AddComponent<Label>();
        label->SetText("Over");
        player = object->AddComponent<AnimationPlayer>();
        player->PlayAutomatically = false;
        const Ref<GameMissionResultText> text = object->AddComponent<GameMissionResultText>();
        text->Text = label;
        text->VictoryText = "result_victory";
        text->FailText = "result_fail";
        // Upper case applies to a found text and to the label's own alike: "Victory" becomes
        // "VICTORY" and "Over" becomes "OVER".
        text->ToUpper = true;
        SetField(*text, "_animation", player);
        SetField(*text, "_victoryAnimationClip", Clip("cheer"));
        SetField(*text, "_failAnimationClip", Clip("slump"));
        return text;
    }
};

TEST_F(BattleTextsTest, TheResultTextNamesTheOutcomeAndPlaysItsClip) {
    Ref<Label> label;
    Ref<AnimationPlayer> player;
    Gameplay->Data()->State = GameplayState::Completed;
    ResultText(label, player)->Node().SetActive(true);
    EXPECT_EQ(label->Text(), "VICTORY");
    EXPECT_TRUE(player->IsPlaying("cheer"));

    Gameplay->Data()->State = GameplayState::Failed;
    ResultText(label, player)->Node().SetActive(true);
    EXPECT_EQ(label->Text(), "OVER") << "a key without a text keeps the label's own";
    EXPECT_TRUE(player->IsPlaying("slump"));
    EXPECT_FALSE(player->IsPlaying("cheer"));
}

TEST_F(BattleTextsTest, TheStageNumberShowsTheFirstStageOnlyInARunningBattle) {
    const Ref<SceneObject> object = SceneObject::Create("number");
    object->SetActive(false);
    const Ref<Label> label = object->AddComponent<Label>();
    const Ref<StageNumberController> number = object->AddComponent<StageNumberController>();
    SetField(*number, "_text", label);
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "") << "no battle runs";

    // Switching the object off and on makes the controller read the state again.
    object->SetActive(false);
    Gameplay->Data()->State = GameplayState::Started;
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "1");
    object->SetActive(false);
    // The table has no text for this key. Unlike the result text, which falls back to its label,
    // the number then shows the key itself in front of the 1.
    SetField(*number, "_stageNumberString", std::string("stage_number"));
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "stage_number 1");
}

} // namespace
} // namespace corvane
