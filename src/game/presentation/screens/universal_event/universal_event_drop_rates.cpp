/*
 * Fills a popup with a reward's title, text and icon and with one row for each possible drop and
 * its rate. The presenter first tells the view how many rows it needs, then asks for them by index
 * and writes the data into them. The view keeps the rows it has spawned and reuses them, so the
 * count has to be set before a row is asked for.
 */
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<CardDropRatesView> registered;

} // namespace

// The drop rates.

std::string CardDropRatesPresenter::RateText(float dropRate) {
    // Gives whole percents, rounded down and without a sign: 0.125 becomes "12" and 0.005 becomes
    // "0". The small addend makes up for float error: 0.53f * 100 comes out just under 53 and
    // would otherwise read "52".
    return std::to_string(static_cast<int64_t>(std::floor(dropRate * 100.0f + 1e-4f)));
}

// Without a reward the texts and the icon are empty, but the rows are still filled.
void CardDropRatesPresenter::OnOpen(ICardDropRatesView& view) {
    view.SetDescription(_reward ? LocalizedOrKey(_reward->Description) : std::string());
    view.SetTitle(_reward ? _reward->TitleFormattedLocalized() : std::string());
    view.SetIcon(_reward ? _reward->Icon : SpriteLink());
    // Has to come before the loop, since it makes the rows that GetCardView returns.
    view.SetCardCount(static_cast<int32_t>(_rows.size()));
    for (size_t i = 0; i < _rows.size(); ++i)
        if (DropRatesItem* row = view.GetCardView(static_cast<int32_t>(i)))
            row->SetData(_rows[i].CurrentObject, _rows[i].Data, RateText(_rows[i].DropRate));
}

void CardDropRatesView::Describe(Fields<CardDropRatesView>& f) {
    f.Base<PopupContentView<ICardDropRatesView>>();
    f("_description", &CardDropRatesView::_description);
    f("_icon", &CardDropRatesView::_icon);
    f("_container", &CardDropRatesView::_container);
    f("_prefab", &CardDropRatesView::_prefab);
}

// Runs to the larger of the wanted and the existing count. Going from five rows to three hides the
// last two; going on to six shows all five again and spawns one.
void CardDropRatesView::SetCardCount(int32_t count) {
    // A negative count would turn into a huge size_t, so it is cut to zero first.
    const size_t wanted = static_cast<size_t>(std::max(0, count));
    for (size_t i = 0; i < wanted || i < _cardViews.size(); ++i) {
        if (i < _cardViews.size()) {
            if (_cardViews[i])
                _cardViews[i]->Node().SetActive(i < wanted);
            continue;
        }
        const Ref<SceneObject> spawned =
            _container ? BriefingKit::SpawnUnder(_prefab, _container->Node()) : Ref<SceneObject>();
        // A failed spawn is stored as null, which keeps a row's index equal to its place in the
        // list.
        _cardViews.push_back(spawned ? spawned->GetComponent<DropRatesItem>() : nullptr);
        if (spawned)
            spawned->SetActive(true);
    }
}

// Null for an index out of range and for a row that failed to spawn, so callers have to check.
DropRatesItem* CardDropRatesView::GetCardView(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _cardViews.size())
        return nullptr;
    return _cardViews[static_cast<size_t>(index)].Get();
}

void CardDropRatesView::SetDescription(const std::string& description) {
    if (_description)
        _description->SetText(description);
}

// The title belongs to the popup around this content and is passed out through a callback, which
// may be unset.
void CardDropRatesView::SetTitle(const std::string& title) {
    if (SetPopupHeader)
        SetPopupHeader(title);
}

void CardDropRatesView::SetIcon(const SpriteLink& icon) {
    if (_icon)
        _icon->SetSprite(corvane::Load(icon.Id()));
}

} // namespace corvane
