#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter.h"

#include <set>
#include <string>
#include <vector>

namespace corvane {

class IRewardObject;
class Sprite;

// One reward slot of a node on the pass's path.
class IBattlePassRewardView {
public:
    virtual ~IBattlePassRewardView() = default;

    Signal<> ClickEvent;

    virtual void SetIcon(AssetId<Sprite> icon) = 0;
    virtual void SetBackground(AssetId<Sprite> background) = 0;
    virtual void ShowLevel(const std::string& text) = 0;
    virtual void HideLevel() = 0;
    virtual void ShowCount(const std::string& text) = 0;
    virtual void HideCount() = 0;
    virtual void ShowRecipe() = 0;
    virtual void HideRecipe() = 0;
    virtual void ShowRare() = 0;
    virtual void HideRare() = 0;
    virtual void ShowCollected() = 0;
    virtual void HideCollected() = 0;
};

// A node of the path: its point number, its reward slots and how far its way is filled.
class IBattlePassNodeView {
public:
    virtual ~IBattlePassNodeView() = default;

    Signal<> ClickEvent;

    virtual void SetLabel(const std::string& value) = 0;
    virtual void ShowNormalRewards(int32_t count) = 0;
    // Null past the node's slots.
    virtual IBattlePassRewardView* GetNormalRewardView(int32_t index) = 0;
    virtual void ShowPremiumRewards(int32_t count) = 0;
    virtual IBattlePassRewardView* GetPremiumRewardView(int32_t index) = 0;
    // Both progresses run from 0 to 1: what the node is to show, and what it showed when the screen was last seen.
    virtual void SetProgress(float current, float last, bool hasPremium, bool normalCollected,
                             bool premiumCollected) = 0;
    // The look of a premium node of a later cycle.
    virtual void SetAlternative(bool value) = 0;
};

// The small popup of a node not yet reached: its level and the scores that it needs.
class IBattlePassNodeInfoView : public IWindowView {
public:
    virtual void SetInfo(int32_t level, int32_t score, int32_t price, const std::string& currencyId) = 0;
};

// One reward of a point, on its slot while the node is open.
class BattlePassRewardPresenter final : public Object {
public:
    BattlePassRewardPresenter(int32_t index, ConfigId<IRewardObject> reward, bool rare);

    int32_t Index() const { return _index; }
    bool Collected = false;

    void OnOpen(IBattlePassRewardView& view);
    void OnClose();
    void Refresh();

private:
    void OnClick();

    int32_t _index;
    Ptr<IRewardObject> _reward;
    bool _rare;
    Ref<IBattlePassRewardView> _view;
    Token _clickToken;
};

// One point of the pass as a node. The screen's presenter works out its point number, prices and progress; the node
// shows them on its view and hands its taps back.
class BattlePassNodePresenter final : public Object {
public:
    using ClickCallback = Callback<void(BattlePassNodePresenter&)>;

    BattlePassNodePresenter(int32_t number, int32_t price, const std::vector<ConfigId<IRewardObject>>& normalRewards,
                            const std::vector<ConfigId<IRewardObject>>& premiumRewards,
                            const std::set<uint32_t>& rareRewards, ClickCallback clickCallback);

    int32_t Number() const { return _number; }
    int32_t Price() const { return _price; }
    bool NormalCollected() const { return _normalCollected; }
    void SetNormalCollected(bool value);
    bool PremiumCollected() const { return _premiumCollected; }
    void SetPremiumCollected(bool value);
    const std::vector<Ptr<BattlePassRewardPresenter>>& NormalRewards() const { return _normalRewards; }
    const std::vector<Ptr<BattlePassRewardPresenter>>& PremiumRewards() const { return _premiumRewards; }

    int32_t Point = 0;        // Shown on the node.
    int32_t FullPrice = 0;    // The total score at which the node is complete.
    int32_t CurrentScore = 0; // Within the node, 0 to Price.
    int32_t LastScore = 0;    // Within the node when the screen was last shown.
    bool HasPremium = false;

    void OnOpen(IBattlePassNodeView& view);
    void Refresh();
    void OnClose();

private:
    int32_t _number;
    int32_t _price;
    ClickCallback _clickCallback;
    std::vector<Ptr<BattlePassRewardPresenter>> _normalRewards;
    std::vector<Ptr<BattlePassRewardPresenter>> _premiumRewards;
    bool _normalCollected = false;
    bool _premiumCollected = false;
    Ref<IBattlePassNodeView> _view;
    Token _clickToken;
};

// The node popup's presenter: it hands the four values to the view and keeps nothing.
class BattlePassNodeInfoPressenter final : public Object, public IWindowPresenter<IBattlePassNodeInfoView> {
public:
    BattlePassNodeInfoPressenter(int32_t level, int32_t score, int32_t price, std::string currencyId)
        : _level(level), _score(score), _price(price), _currencyId(std::move(currencyId)) {}

    void OnOpen(IBattlePassNodeInfoView& view) override { view.SetInfo(_level, _score, _price, _currencyId); }
    void OnClose(IBattlePassNodeInfoView&) override {}

private:
    int32_t _level;
    int32_t _score;
    int32_t _price;
    std::string _currencyId;
};

} // namespace corvane
