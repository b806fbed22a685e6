/*
 * Checks what the lobby's challenge entry draws for a given progress of the player. The fixture
 * boots a client with its local server and compiles a small template; Set writes a slot's progress
 * on the server and waits until the client has it, and Show then makes an entry, fills its fields
 * by reflection and switches it on. Both tests keep that order, so the entry wakes with the
 * progress already in place.
 */
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/screens/lobby/lobby_menu_elements.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The entry of the challenges with four markers for the sample's three slots: the fourth is the template's own.
class ChallengesEntry : public testing::Test {
protected:
    ChallengesEntry() {
        Client.Boot();
        // Mode() can still be empty while the client loads, so it is tested before its slot count.
        // The tests use slots 0 to 2, hence the wait for three.
        Client.WaitUntil([] { return Mode() && Mode()->SlotCount() == 3; });
        // The root is compiled inactive, so that Show can set the fields before the entry comes
        // alive.
        Client.Compile({{"test_lobby/test_challenges.yaml", R"(
active: false
ChallengesButton:
  ButtonImage: Face
  ProgressGroup: Progress
  ProgressElements: [Progress/A, Progress/B, Progress/C, Progress/D]
  TimerBlock: Timer
  TimerText: Timer/Text
children:
  Face: {Image: {}}
  Progress:
    children:
      A: {Image: {}}
      B: {Image: {}}
      C: {Image: {}}
      D: {Image: {}}
  Timer:
    active: false
    children:
      Text: {Label: {}}
)"}});
    }

    static Ref<ChallengesModeData> Mode() {
        return AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
    }

    // The slot's point as the server keeps it.
    void Set(int32_t slot, MissionComplexity passed, int32_t challengeCount) {
        // The server's record goes by the point's number and not by the slot, so the number is
        // read from the client's point before the change.
        const int32_t number = Mode()->GetPointBySlot(slot)->Number();
        const auto mode = ResourceId(Mode()->Config()->ConfigId());
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        Client.Server().Change(uid, [&](Turn& turn) {
            const auto point = Make<ServerData::MapModePoint>();
            point->number = number;
            point->count = challengeCount;
            point->challengeCount = challengeCount;
            point->complexity = static_cast<int32_t>(passed);
            ModeProgress::Set(turn, mode, *point);
        });
        // The wait looks at the count alone. A call that changes just the complexity and repeats
        // the count would return at once, perhaps ahead of the change, so pass a count that
        // differs from the slot's present one.
        Client.WaitUntil([&] { return Mode()->GetPointBySlot(slot)->ChallengeCount() == challengeCount; });
    }

    // With the sample's mode and sprites, which content of a test's own cannot name.
    Ref<SceneObject> Show() {
        const Ref<SceneObject> entry = Instantiate(Ref<SceneObject>(Client.Load<SceneObject>("test_challenges")));
        ChallengesButton& button = *entry->GetComponent<ChallengesButton>();
        Field<ModeConfigLink>(button, "Mode") = ModeConfigLink(Mode()->Config());
        for (const auto& [field, sprite] : {std::pair("InactiveImage", "button_off"),
                                            {"ActiveImage", "button_normal"},
                                            {"PassedImage", "button_success"},
                                            {"CompletedImage", "icon_check"},
                                            {"FailedImage", "icon_close"}})
            Field<Ptr<Sprite>>(button, field) = Client.Load<Sprite>(sprite);
        entry->SetActive(true);
        return entry;
    }

    // Reaches a field of the button by its reflected name. T must be the field's declared type,
    // since the cast checks nothing, and the name must exist, since the lookup's result is used at
    // once.
    template <class T>
    static T& Field(ChallengesButton& button, std::string_view name) {
        const ClassInfo& info = ClassOf<ChallengesButton>();
        return *static_cast<T*>(info.FindField(name)->In(info.AddressOf(button)));
    }

    static std::string SpriteOf(const Ref<SceneObject>& object) {
        const Ptr<Sprite>& sprite = object->GetComponent<Image>()->Sprite();
        return sprite ? std::string(sprite->Name()) : "";
    }

    ClientDriver Client;
};

// Slot 0 is passed and gets the check. Slot 1 has 3 - 4 = -1 attempts left and must still get the
// cross, which a comparison with exactly zero would miss. Slot 2 is untouched, so its marker is
// hidden.
TEST_F(ChallengesEntry, EachSlotIsMarkedPassedOrOutOfAttemptsAndCountsBelowZeroAsOut) {
    ASSERT_TRUE(Mode()->Available());
    Set(0, MissionComplexity::Easy, 1);
    Set(1, MissionComplexity::None, 4); // One flight more than the three allowed.
    const Ref<SceneObject> entry = Show();
    EXPECT_EQ(SpriteOf(entry->Find("Face")), "button_normal");
    EXPECT_TRUE(entry->Find("Progress")->IsActive());
    EXPECT_EQ(SpriteOf(entry->Find("Progress/A")), "icon_check");
    EXPECT_EQ(SpriteOf(entry->Find("Progress/B")), "icon_close");
    EXPECT_FALSE(entry->Find("Progress/C")->IsActive());
    EXPECT_TRUE(entry->Find("Progress/D")->IsActive()); // No slot of its own: left as the template has it.
    EXPECT_FALSE(entry->Find("Timer")->IsActive());
}

TEST_F(ChallengesEntry, ThreePassedShowTheTimeToTheNextSetInsteadOfTheMarkers) {
    for (int32_t slot = 0; slot < 3; ++slot)
        Set(slot, MissionComplexity::Normal, 1);
    const Ref<SceneObject> entry = Show();
    Client.Run(1.2f);
    EXPECT_EQ(SpriteOf(entry->Find("Face")), "button_success");
    EXPECT_FALSE(entry->Find("Progress")->IsActive());
    ASSERT_TRUE(entry->Find("Timer")->IsActive());
    // The text depends on the clock, so it is checked for being there and not for its value.
    EXPECT_FALSE(entry->Find("Timer/Text")->GetComponent<Label>()->Text().empty());
}

} // namespace
} // namespace corvane
