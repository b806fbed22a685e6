#pragma once

#include "base/math/vector.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/items/sources/craft_drone_presenter.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <string>
#include <vector>

namespace corvane {

class InfoAbilityContainer;
class InfoStatIconItem;
class Label;
class UI3DController;

// The window of a ship or a drone still to be had or ranked up: its title, its model on a podium, its rank, stats and
// abilities, and,
// opened from where it can be had, that place with a button there and the time it lasts.
class CraftDroneWindow final : public WindowView<ICraftDroneView> {
public:
    static void Describe(Fields<CraftDroneWindow>& f);

    void SetItem(const ItemConfig& itemConfig) override;
    void SetButtonVisual(const std::string& buttonTitle, bool isLimited, bool buttonEnabled) override;
    void ShowOfferDescription(const std::string& description) override;
    void HideOffer() override;
    void HideButton() override;
    void SetRemaining(TimeSpan remaining) override;

    // The source's button: the source opens and the window closes.
    void ActionOpenOffer() { OpenOffer(); }

    const Ref<Label>& Title() const { return _title; }
    const Ref<Label>& RankText() const { return _rank; }
    const ButtonPanel& OfferButton() const { return _offerButtonPanel; }
    const TextMeshPanel& OfferTitle() const { return _offerTitlePanel; }

private:
    Ref<Label> _title;
    Ref<UI3DController> _droneController;
    Ref<UI3DController> _podiumController;
    SceneObjectLinkSafe _podiumObject;
    Vector3 _shipScale{1, 1, 1};
    Vector3 _droneScale{1, 1, 1};
    Ref<Label> _rank;
    std::string _rankFormat;
    std::vector<Ref<InfoStatIconItem>> _infoStats;
    Ref<InfoAbilityContainer> _abilityContainer;
    TextMeshPanel _offerTitlePanel;
    ButtonPanel _offerButtonPanel;
    TimerPanel _offerTimerPanel;
};

} // namespace corvane
