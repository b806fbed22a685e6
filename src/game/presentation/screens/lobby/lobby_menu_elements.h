#pragma once

#include "base/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/popup.h"
#include "game/presentation/screens/system/popup_yes_no.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class ChallengesModeData;
class EventTrigger;
class IGameEventData;
class IModeData;
class IQuestData;
class Image;
class Label;
class Material;
class Sprite;

// A button of a lobby entry, and the entry whose lock switches it off.
class ButtonLock {
public:
    const Ref<ButtonController>& Button() const { return _button; }
    BattleshipMenuType LockType() const { return _lockType; }

    static void Describe(Fields<ButtonLock>& f);

private:
    Ref<ButtonController> _button;
    BattleshipMenuType _lockType = BattleshipMenuType::None;
};

// A pointer trigger of a lobby entry, and the entry whose lock takes it over.
class TriggerLock {
public:
    const Ref<corvane::EventTrigger>& EventTrigger() const { return _eventTrigger; }
    BattleshipMenuType LockType() const { return _lockType; }

    static void Describe(Fields<TriggerLock>& f);

private:
    Ref<corvane::EventTrigger> _eventTrigger;
    BattleshipMenuType _lockType = BattleshipMenuType::None;
};

// Switches off the entries that the lobby's config lists as disabled, once, when it is created: a locked button keeps
// its look and explains itself with the lobby's warning, and a locked trigger shows that warning instead of what it
// did.
class MenuLocker final : public Component {
public:
    static void Describe(Fields<MenuLocker>& f);

    void OnCreate() override;

private:
    std::vector<ButtonLock> _buttons;
    std::vector<TriggerLock> _triggers;
};

// The entry to the challenges: the state of the mode, a marker for each slot, the ship of each slot in turn, and the
// time to the next reset once every slot is passed.
class ChallengesButton final : public Component {
public:
    static void Describe(Fields<ChallengesButton>& f);

    float UpdateIconsInterval = 10;

    int32_t Completed() const;
    int32_t Total() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnModeChanged(IModeData&) { Refresh(); }
    void Refresh();
    void OnSecond();
    Routine UpdateIcons();
    void OnButtonClick();
    // Its own, or else the one on the button's object.
    Ref<AnimationPlayer> IconAnimation() const;

    ModeConfigLink _mode;
    Ref<Image> _buttonImage;
    Ptr<Sprite> _inactiveImage;
    Ptr<Sprite> _activeImage;
    Ptr<Sprite> _passedImage;
    Ref<Image> _shipImage;
    Ptr<Material> _inactiveShipMaterial;
    Ref<SceneObject> _progressGroup;
    std::vector<Ref<Image>> _progressElements;
    Ptr<Sprite> _completedImage;
    Ptr<Sprite> _failedImage;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _hideAnimation;
    Ptr<AnimationClip> _showAnimation;
    Ref<SceneObject> _timerBlock;
    Ref<Label> _timerText;
    Ref<ChallengesModeData> _modeData;
    RoutineHandle _iconRoutine;
};

// The marker of finished quests on a lobby entry.
class LobbyNotification final : public Component {
public:
    Ref<SceneObject> Quest;

    static void Describe(Fields<LobbyNotification>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnQuest(const Ptr<IQuestData>&) { Refresh(); }
    void Refresh();
};

// The marker of running game events on a lobby entry: any active event of the tag, or of the listed events.
class GameEventNotificator final : public Component {
public:
    std::vector<AbstractGameEventConfigLink> EventConfigs;
    TagConfigLink EventTag;
    Ref<SceneObject> Notificator;

    static void Describe(Fields<GameEventNotificator>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEventChanged(IGameEventData&) { Refresh(); }
    void Refresh();
    std::vector<Ref<IGameEventData>> ListedEvents() const;
};

// An entry that opens one game mode, greyed out with the mode's warning while the mode is not available.
class ModeSelectItem final : public Component {
public:
    Ref<Image> ButtonImage;
    Ref<Label> ModeLabel;
    Ref<ButtonController> ModeButton;
    ModeConfigLink ModeConfig;

    static void Describe(Fields<ModeSelectItem>& f);

    void OnEnable() override;
    void SetData(const IModeData& modeData);

private:
    void OnClick();

    Ptr<corvane::ModeConfig> _modeConfig;
};

// The settings and currencies buttons of the lobby's header, shown as the current screen asks.
class HeaderWindow final : public Component {
public:
    static void Describe(Fields<HeaderWindow>& f);

    void OnEnable() override;

private:
    void OpenSettings();
    void ActionShowCurrencies();

    Ref<SceneObject> _settingsButton;
    Ref<SceneObject> _currenciesButton;
};

// Asks before leaving the game; no goes back to it.
class QuitButton final : public Component {
public:
    static void Describe(Fields<QuitButton>& f);

    void ActionQuit();

private:
    PopupYesNo::LocalizationData _exitPopupText;
};

// The rules of a feature in the popup shell: a header and a text, both keys.
class RulesPopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        Data(std::string headerKey, std::string contentKey)
            : HeaderKey(std::move(headerKey)), Contentkey(std::move(contentKey)) {}

        std::string HeaderKey;
        std::string Contentkey;
    };

    Ref<Label> ContentText;

    static PrefabId Prefab();
    static void Describe(Fields<RulesPopup>& f);

    void BeforeOpen() override;

private:
    void OnCloseButtonClick() { ActionClose(); }
};

// Marks the footer of a lobby screen.
class LobbyFooterElement final : public Component {
public:
    static void Describe(Fields<LobbyFooterElement>&) {}
};

} // namespace corvane
