#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/services/app_events/fb_event_data.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/check_rule_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

// The statistics events that the game server counts; it receives the number, so the numbers never change.
enum class CustomStatisticEventType : int32_t {
    None,
    UserCreate,
    StartPackDownloadStart,
    StartPackDownloadFinish,
    Login,
    FirstLevelCollectCoins,
    FirstLevelCollectMagnet,
    FirstLevelCollectRay,
    FirstLevelUseRay,
    FirstLevelStartBossFight,
    FirstLevelWinBossFight,
    FirstLevelViewComics1,
    FirstLevelViewComics2,
    FirstLevelViewBestMoment,
    FirstLevelMenuEnter,
    FirstProfileClick,
    FirstFbAuthClick,
    FirstMailClick,
    FirstSettingsClick,
    FirstCommonSettingsClick,
    FirstAccauntsClick,
    FirstHelpClick,
    FirstCalendarClick,
    FirstChestsClick,
    FirstFreeCommonChestBuy,
    FirstFreeEliteChestBuy,
    FirstChestBuy,
    FirstShipClick,
    FirstDevicesClick,
    FirstSelectBestClick,
    FirstShipUpgrade,
    FirstMateSlotClick,
    FirstGuildButtonClick,
    FirstRatingsButtonClick,
    FirstQuestsButtonClick,
    FirstQuestComplete,
    FirstProgressionClick,
    FirstShopClick,
    FirstSocialShopClick,
    FirstDailyVerdiumClick,
    FirstDailyGoldClick,
    FirstDailyCrystallClick,
    FirstLevelControlls,
    LobbyToPvpTutor,
    SelectNewPlatform,
    ToTechnologies,
    ToBrobotUpgrade,
    Restart1Lvl,
    ToShipInspection,
    Scenario_1_Start,
    Scenario_2_Start,
    Scenario_3_Start,
    CoopTutor,
    ToBattlelogs,
    LobbyToPve1,
    LobbyToPve2,
    NewShipToHangar,
    ToQuests,
    ToProfile,
    ToDefence,
    ToTurrets,
    Unlock_Battleship,
    Unlock_Lab,
    Unlock_Core,
    Unlock_Reactor,
    Unlock_Platform,
    Unlock_Reactor2,
    Unlock_Platform2,
    Video_Watched,
    Video_Skip,
    First_pvp_click,
    First_Chest_click,
    UE_1,
    UE_2,
    UE_3,
    Tutorial_1_1,
    Tutorial_1_2,
    Tutorial_1_3,
    Tutorial_1_4,
    Tutorial_1_5,
    Tutorial_1_6,
    Tutorial_1_7,
    Tutorial_1_8,
    Tutorial_1_9,
    Tutorial_1_10,
    UniEventBpPlus,
    UniEventBp,
    STATSONLY_Scenario01_Dialog_001_Open,
    STATSONLY_Scenario01_Dialog_001_Close,
    STATSONLY_Scenario01_Dialog_002_Open,
    STATSONLY_Scenario01_Dialog_002_Close,
    STATSONLY_Scenario01_Dialog_003_Open,
    STATSONLY_Scenario01_Dialog_003_Close,
    STATSONLY_Scenario01_Dialog_004_Open,
    STATSONLY_Scenario01_Dialog_004_Close,
    STATSONLY_Scenario02_Dialog_001_Open,
    STATSONLY_Scenario02_Dialog_001_Close,
    STATSONLY_Scenario02_Dialog_002_Open,
    STATSONLY_Scenario02_Dialog_002_Close,
    STATSONLY_Scenario02_Dialog_003_Open,
    STATSONLY_Scenario02_Dialog_003_Close,
    STATSONLY_Scenario02_Dialog_004_Open,
    STATSONLY_Scenario02_Dialog_004_Close,
    STATSONLY_Scenario02_Dialog_005_Open,
    STATSONLY_Scenario02_Dialog_005_Close,
    STATSONLY_Scenario03_Dialog_001_Open,
    STATSONLY_Scenario03_Dialog_001_Close,
    STATSONLY_Scenario03_Dialog_002_Open,
    STATSONLY_Scenario03_Dialog_002_Close,
    STATSONLY_Scenario03_Dialog_003_Open,
    STATSONLY_Scenario03_Dialog_003_Close,
    STATSONLY_Scenario07_Dialog_001_Open,
    STATSONLY_Scenario07_Dialog_001_Close,
    STATSONLY_Scenario07_Dialog_002_Open,
    STATSONLY_Scenario07_Dialog_002_Close,
    STATSONLY_Scenario07_Dialog_003_Open,
    STATSONLY_Scenario07_Dialog_003_Close,
    STATSONLY_Scenario09_Dialog_000_Open,
    STATSONLY_Scenario09_Dialog_000_Close,
    STATSONLY_Scenario09_Dialog_001_Open,
    STATSONLY_Scenario09_Dialog_001_Close,
    STATSONLY_Scenario09_Dialog_002_Open,
    STATSONLY_Scenario09_Dialog_002_Close,
    STATSONLY_Scenario010_Dialog_000_Open,
    STATSONLY_Scenario010_Dialog_000_Close,
    STATSONLY_Scenario010_Dialog_001_Open,
    STATSONLY_Scenario010_Dialog_001_Close,
    STATSONLY_Scenario010_Dialog_002_Open,
    STATSONLY_Scenario010_Dialog_002_Close,
    UE_4,
    Dedurazud_Start,
    Dedurazud_OpenBoxes,
    Dedurazud_OpenCraft,
    DebugEvent = 2147483647,
};
CORVANE_ENUM(
    CustomStatisticEventType, None, UserCreate, StartPackDownloadStart, StartPackDownloadFinish, Login,
    FirstLevelCollectCoins, FirstLevelCollectMagnet, FirstLevelCollectRay, FirstLevelUseRay, FirstLevelStartBossFight,
    FirstLevelWinBossFight, FirstLevelViewComics1, FirstLevelViewComics2, FirstLevelViewBestMoment, FirstLevelMenuEnter,
    FirstProfileClick, FirstFbAuthClick, FirstMailClick, FirstSettingsClick, FirstCommonSettingsClick,
    FirstAccauntsClick, FirstHelpClick, FirstCalendarClick, FirstChestsClick, FirstFreeCommonChestBuy,
    FirstFreeEliteChestBuy, FirstChestBuy, FirstShipClick, FirstDevicesClick, FirstSelectBestClick, FirstShipUpgrade,
    FirstMateSlotClick, FirstGuildButtonClick, FirstRatingsButtonClick, FirstQuestsButtonClick, FirstQuestComplete,
    FirstProgressionClick, FirstShopClick, FirstSocialShopClick, FirstDailyVerdiumClick, FirstDailyGoldClick,
    FirstDailyCrystallClick, FirstLevelControlls, LobbyToPvpTutor, SelectNewPlatform, ToTechnologies, ToBrobotUpgrade,
    Restart1Lvl, ToShipInspection, Scenario_1_Start, Scenario_2_Start, Scenario_3_Start, CoopTutor, ToBattlelogs,
    LobbyToPve1, LobbyToPve2, NewShipToHangar, ToQuests, ToProfile, ToDefence, ToTurrets, Unlock_Battleship, Unlock_Lab,
    Unlock_Core, Unlock_Reactor, Unlock_Platform, Unlock_Reactor2, Unlock_Platform2, Video_Watched, Video_Skip,
    First_pvp_click, First_Chest_click, UE_1, UE_2, UE_3, Tutorial_1_1, Tutorial_1_2, Tutorial_1_3, Tutorial_1_4,
    Tutorial_1_5, Tutorial_1_6, Tutorial_1_7, Tutorial_1_8, Tutorial_1_9, Tutorial_1_10, UniEventBpPlus, UniEventBp,
    STATSONLY_Scenario01_Dialog_001_Open, STATSONLY_Scenario01_Dialog_001_Close, STATSONLY_Scenario01_Dialog_002_Open,
    STATSONLY_Scenario01_Dialog_002_Close, STATSONLY_Scenario01_Dialog_003_Open, STATSONLY_Scenario01_Dialog_003_Close,
    STATSONLY_Scenario01_Dialog_004_Open, STATSONLY_Scenario01_Dialog_004_Close, STATSONLY_Scenario02_Dialog_001_Open,
    STATSONLY_Scenario02_Dialog_001_Close, STATSONLY_Scenario02_Dialog_002_Open, STATSONLY_Scenario02_Dialog_002_Close,
    STATSONLY_Scenario02_Dialog_003_Open, STATSONLY_Scenario02_Dialog_003_Close, STATSONLY_Scenario02_Dialog_004_Open,
    STATSONLY_Scenario02_Dialog_004_Close, STATSONLY_Scenario02_Dialog_005_Open, STATSONLY_Scenario02_Dialog_005_Close,
    STATSONLY_Scenario03_Dialog_001_Open, STATSONLY_Scenario03_Dialog_001_Close, STATSONLY_Scenario03_Dialog_002_Open,
    STATSONLY_Scenario03_Dialog_002_Close, STATSONLY_Scenario03_Dialog_003_Open, STATSONLY_Scenario03_Dialog_003_Close,
    STATSONLY_Scenario07_Dialog_001_Open, STATSONLY_Scenario07_Dialog_001_Close, STATSONLY_Scenario07_Dialog_002_Open,
    STATSONLY_Scenario07_Dialog_002_Close, STATSONLY_Scenario07_Dialog_003_Open, STATSONLY_Scenario07_Dialog_003_Close,
    STATSONLY_Scenario09_Dialog_000_Open, STATSONLY_Scenario09_Dialog_000_Close, STATSONLY_Scenario09_Dialog_001_Open,
    STATSONLY_Scenario09_Dialog_001_Close, STATSONLY_Scenario09_Dialog_002_Open, STATSONLY_Scenario09_Dialog_002_Close,
    STATSONLY_Scenario010_Dialog_000_Open, STATSONLY_Scenario010_Dialog_000_Close,
    STATSONLY_Scenario010_Dialog_001_Open, STATSONLY_Scenario010_Dialog_001_Close,
    STATSONLY_Scenario010_Dialog_002_Open, STATSONLY_Scenario010_Dialog_002_Close, UE_4, Dedurazud_Start,
    Dedurazud_OpenBoxes, Dedurazud_OpenCraft, DebugEvent)

// What completes a step of a tutorial. 4 and 8 are not used; a step of an unknown type ends only by its timer.
enum class StepType : int32_t {
    Tap = 0,
    Swipe = 1,
    Button = 2,
    FinishQuest = 3,
    SlotChange = 5,
    Time = 6,
    WaitTrigger = 7,
    SlotUsed = 9,
};
CORVANE_ENUM(StepType, Tap, Swipe, Button, FinishQuest, SlotChange, Time, WaitTrigger, SlotUsed)

// One step of a tutorial.
struct StepConfig {
    int32_t ClickCount = 1;  // Presses that complete a Button step.
    float CompleteTimer = 0; // Above 0, the step also ends by itself after this many seconds.
    float Delay = 0;         // Before a tap or swipe counts; the whole length of a Time step.
    float GameplayTimeScale = 1;
    float GameplayTimeScaleTime = 0.1f; // Of the blend to that scale and back.
    bool GameplayPauseSounds = false;
    bool HideVisual = false; // No pointer.
    IQuestConfigLink QuestConfig;
    SlotKind SlotKind = SlotKind::Left;
    SlotPointType SlotPointType = SlotPointType::BaseWeapon;
    ItemSlotType SlotType = ItemSlotType::None; // None accepts a change of any slot.
    float StartDelay = 0;                       // Before the pointer shows and the step listens.
    corvane::StepType StepType = StepType::Tap;
    float SwipeDistance = 100; // In density-independent units.

    static void Describe(Fields<StepConfig>& f);
};

// One tutorial; its config id is its identity for completion, statistics and the server.
class TutorialConfig : public ConfigBase {
public:
    int32_t Version = 0; // Completion is remembered per version: a higher one shows the tutorial again.
    CustomStatisticEventType CustomStatisticEvent = CustomStatisticEventType::None;
    FbEventData FacebookEvent;
    int32_t NuvraEventId = 0; // 0 sends no metric.
    int32_t NuvraEventValue = 0;
    std::string Name;                          // For the log.
    bool OnlySendCustomStatisticEvent = false; // Shows nothing: once its rules pass it reports and is done.
    std::optional<CheckRuleData> RuleData;     // A tutorial can start only when these pass.
    std::optional<std::vector<std::optional<StepConfig>>> Steps;
    SceneObjectLink TutorialObject; // The pointer, unless a target names its own.
    BattleshipMenuType MenuType = BattleshipMenuType::None;
    TagConfigLink CameraPointTag; // Where the lobby camera goes when MenuType is None.

    // The steps that the manager counts: the unlock steps of an unlock tutorial, else Steps.
    virtual int32_t StepCount() const;
    // The step, or null when there is none at that index.
    const StepConfig* Step(int32_t index) const;

    static void Describe(Fields<TutorialConfig>& f);
};

// What an unlock step does and what completes it.
enum class UnlockStepType : int32_t {
    Animation = 0,
    Window = 1,
    Click = 2,
    Tutorial = 3,
    LobbyMenu = 4,
    OpenMenuType = 5,
    OpenPresenter = 6,
};
CORVANE_ENUM(UnlockStepType, Animation, Window, Click, Tutorial, LobbyMenu, OpenMenuType, OpenPresenter)

// One step of an unlock tutorial, as its window shows it.
struct UnlockTutorialStep {
    std::string DescriptionText; // A key; empty shows no text panel.
    bool LockAnotherUI = false;  // The lobby camera stays while the step shows.
    MaterialLink Material;       // None keeps the current one.
    SpriteLink Sprite;           // None keeps the current one.
    BattleshipMenuType StepMenuType = BattleshipMenuType::None;
    UnlockStepType StepType = UnlockStepType::Animation;
    SceneObjectLink WindowForOpen;
    PresenterConfigLink OpenPresenter;

    static void Describe(Fields<UnlockTutorialStep>& f);
};

// A tutorial that opens a part of the carrier, in the sequence of UnlockIndex, and takes the player there. Its
// Steps run beside its UnlockSteps: a Tutorial unlock step i is carried out by a target with Steps[i].
class UnlockTutorial final : public TutorialConfig {
public:
    SceneObjectLink OpenWindowPrefab; // The screen it is shown on.
    float StartDelay = 0;             // Before the first step, when the player is on that screen already.
    int32_t UnlockIndex = 0;          // Compared with the player's tutorial level.
    SceneObjectLink UnlockPrefab;     // The window that the tutorial canvas makes.
    std::optional<std::vector<std::optional<UnlockTutorialStep>>> UnlockSteps;

    int32_t StepCount() const override;
    // Null when there is none at that index.
    const UnlockTutorialStep* UnlockStep(int32_t index) const;

    static void Describe(Fields<UnlockTutorial>& f);
};

class TutorialManagerConfig final : public ManagerConfig<TutorialManagerConfig> {
public:
    std::optional<std::vector<TutorialConfigLinkSafe>> Tutorials; // A catalogue for authors.
    std::optional<std::vector<UnlockTutorialConfigLinkSafe>> Unlocks;
    // Screens on which no unlock tutorial starts or is forced.
    std::optional<std::vector<SceneObjectLinkSafe>> IgnoreHardTutorials;
    // Screens on which an unlock tutorial starts only when the screen is its own.
    std::optional<std::vector<SceneObjectLinkSafe>> CheckScreenTutorials;

    static void Describe(Fields<TutorialManagerConfig>& f);
};

} // namespace corvane
