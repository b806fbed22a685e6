#pragma once

#include "game/ground/windows/popup_content_view.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"

namespace corvane {

class ChallengesModeData;
class IRewardObject;
class ITimeManager;
class Label;
class RewardContainer;
class RewardCurrency;
class RewardLoot;
class RewardLootGrid;
class SimplePanel;
class UI3DController;
class UniSlot;

// What a challenge chest holds, as its popup shows it.
class IChallengeChest : public IWindowView {
public:
    virtual void ShowCurrencyReward(const Ptr<RewardCurrency>& currencyReward) = 0;
    virtual void ShowContainer(const Ptr<RewardContainer>& container) = 0;
    virtual void ShowLootReward(const Ptr<RewardLoot>& lootReward) = 0;
};

// Shows a chest's container, its first currency reward and the chances of its first loot.
class ChallengeChestPresenter final : public Object, public IWindowPresenter<IChallengeChest> {
public:
    // Keeps the reward when it is a container, else nothing.
    explicit ChallengeChestPresenter(const Ptr<IRewardObject>& reward);

    void OnOpen(IChallengeChest& view) override;
    void OnClose(IChallengeChest&) override {}

private:
    Ptr<RewardContainer> _container;
};

class ChallengeChestPopup final : public PopupContentView<IChallengeChest> {
public:
    static void Describe(Fields<ChallengeChestPopup>& f);

    void ShowCurrencyReward(const Ptr<RewardCurrency>& currencyReward) override;
    void ShowContainer(const Ptr<RewardContainer>& container) override;
    void ShowLootReward(const Ptr<RewardLoot>& lootReward) override;

    const Ref<Label>& Description() const { return _description; }

private:
    Ref<UniSlot> _currencyReward;
    Ref<UniSlot> _container;
    Ref<Label> _description;
    Ref<RewardLootGrid> _lootGrid;
};

class IChallengeRuleView : public IWindowView {
public:
    virtual void UpdateTimer(TimeSpan time) = 0;
};

// Counts down to the challenges' next reset every second; the first second keeps the template's text.
class ChallengeRulePresenter final : public Object, public IWindowPresenter<IChallengeRuleView> {
public:
    ChallengeRulePresenter(Ref<ITimeManager> timeManager, Ref<ChallengesModeData> mode);

    void OnOpen(IChallengeRuleView& view) override;
    void OnClose(IChallengeRuleView& view) override;

private:
    Ref<ITimeManager> _timeManager;
    Ref<ChallengesModeData> _mode;
    Ref<IChallengeRuleView> _view;
};

class ChallengeRulePopup final : public PopupContentView<IChallengeRuleView> {
public:
    static void Describe(Fields<ChallengeRulePopup>& f);

    void UpdateTimer(TimeSpan time) override;

    const Ref<Label>& Timer() const { return _timer; }

private:
    Ref<Label> _timer;
};

// The debriefing of a challenge: the point's description, the outcome, the ship over the basement of the rank won,
// and a warning after a defeat.
class ChallengesDebriefingWindow final : public DebriefingScreen {
public:
    class HeaderGroup final : public IDebriefingHeader {
    public:
        static void Describe(Fields<HeaderGroup>& f);

        void Init(bool victory, const Ptr<ShipConfig>& ship, const Ptr<ModePointData>& point,
                  MissionComplexity resultComplexity) override;
        // No clip of its own: it calls back at once.
        void Show(Component& behaviour, bool instant, Action callback) override;

        Ref<Label> _description;
        Ref<Label> _title;
        std::string _victoryKey;
        std::string _defeatKey;
        Ref<UI3DController> _ship;
        Ref<UI3DController> _basement;
        SimplePanel _warningGroup;
    };

    static void Describe(Fields<ChallengesDebriefingWindow>& f);

    IDebriefingHeader& Header() override { return _challenges; }
    const HeaderGroup& Head() const { return _challenges; }

private:
    HeaderGroup _challenges;
};

} // namespace corvane
