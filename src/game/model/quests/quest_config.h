#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/config_title.h"
#include "game/ground/windows/button_state.h"

namespace corvane {

class Condition;
class IQuestData;

// Where a quest's go-to button leads.
enum class QuestTransitionType : int32_t {
    None = 0,
    Presenter = 1,
    ModeConfig = 2,
    ShipsHangar = 3,
    MateHangar = 4,
    PvPWindow = 5,
    BattleShip = 6,
    PlatformsEditor = 7,
    Laboratory = 8,
};
CORVANE_ENUM(QuestTransitionType, None, Presenter, ModeConfig, ShipsHangar, MateHangar, PvPWindow, BattleShip,
             PlatformsEditor, Laboratory)

// The target of a quest's go-to button: a screen, a mode, or one of the fixed places.
class QuestTransition final : public Object {
public:
    QuestTransitionType Type = QuestTransitionType::None;
    PresenterConfigLink Presenter;
    corvane::ModeConfigLink ModeConfig;

    static void Describe(Fields<QuestTransition>& f);
};

// Holds while the named quest is active, and completed if NeedComplete says so; Not turns the answer round. A finished
// quest counts as absent.
class QuestCondition final : public BaseCondition {
public:
    IQuestConfigLink QuestConfig;
    bool NeedComplete = false;
    bool Not = false;

    static void Describe(Fields<QuestCondition>& f);
};

// What every quest has, whatever it asks for. Each kind adds its own fields ahead of these on the wire and makes the
// runtime object that follows its progress. The server reads the same records to give, count and pay quests.
class IQuestConfig : public ConfigBase, public IConfigTitle {
public:
    IQuestConfig();

    bool Enabled = true;
    QuestGroupConfigLink Group;
    // Without one, the lists use the daily quest item.
    SceneObjectLink ItemPrefab;
    Ptr<QuestTransition> Transition;
    // Localisation keys; absent or empty keeps the list's own label.
    std::optional<std::string> CustomCollectLabel;
    ButtonState CustomCollectButtonState = ButtonState::NotSet;
    std::optional<std::string> CustomGoToLabel;
    ButtonState CustomGoToButtonState = ButtonState::NotSet;
    std::optional<std::string> Name;
    // The one variable of the name, a plain text.
    std::optional<std::string> NameParameters;
    std::optional<std::string> Description;
    SpriteLink Icon;
    bool Pinned = false;
    int32_t Order = 0;
    bool Daily = false;
    // A daily quest that is given once only.
    bool Once = false;
    bool AutoReward = false;
    // Left out of the completed counts and of daily-only lists.
    bool Hidden = false;
    // The client may set the count itself: links, videos and social sign-ins.
    bool AllowClientCounterChange = false;
    // Whether the server gives the quest.
    Ptr<corvane::Condition> Condition;
    Ptr<corvane::Condition> ExpiredCondition;
    // Picks among the social quests.
    Ptr<corvane::Condition> ClientCondition;
    // Holds unless authored otherwise.
    Ptr<corvane::Condition> ShowCondition;
    IRewardObjectLink MainReward;
    std::optional<std::vector<IRewardObjectLink>> HiddenRewards;
    std::optional<std::vector<ClientTagConfigLinkSafe>> Tags;
    std::optional<std::string> GoogleAchievementId;
    std::optional<std::string> AppleAchievementId;
    // The quest of the chain that this one follows.
    IQuestConfigLink PreviousQuest;
    // Given only while the event runs, and expired once the run it was given in is over.
    AbstractGameEventConfigLink GameEvent;

    const std::string& ConfigTitle() const override;
    // The name in the player's language, with NameParameters as its variable.
    std::string NameFormattedLocalized() const;
    // The store's id on this device; absent where there is no store of achievements.
    std::optional<std::string> AchievementId() const;

    // What the quest made by MakeQuest needs: its kind's count field, or 1.
    virtual float NeededCount() const { return 1; }
    // A new runtime quest bound to this record.
    virtual Ptr<IQuestData> MakeQuest() const = 0;

    static void Describe(Fields<IQuestConfig>& f);
};

// A quest whose reward has been taken.
class FinishedQuestData final : public Object {
public:
    explicit FinishedQuestData(Ptr<IQuestConfig> config) : Config(std::move(config)) {}

    Ptr<IQuestConfig> Config;
};

} // namespace corvane
