/*
 * Lays out the daily bonus calendar, keeps it in step with the bonus manager and sends the claim.
 * Refresh is the centre: it runs before opening and on both manager events, rebuilds the tiles if
 * their number is wrong, then marks the days, moves the light and sets the button. One AnimLight
 * object is shared by the tiles and travels between them as a child, so it must be taken back
 * before tiles are released. ActionCollect locks the canvas input, and OnRewardAnswer, which
 * doesn't depend on the popup, unlocks it.
 */
#include "game/presentation/screens/daily/daily_reward_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/daily/daily_reward_item.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<DailyRewardPopup> registered;

// The claim's answer may come after the window has gone, by the back key: input is let go and the rewards are shown
// all the same.
void OnRewardAnswer(bool premium, bool success, const RewardResultBase::List& results) {
    // Input comes back before the success check, so a failed claim doesn't leave the interface
    // locked.
    if (const Ref<IInputManager> input = AppController::Input())
        input->SetCanvasUIEnabled(true);
    if (!success)
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewards(container, results, premium);
    if (premium)
        container.AddPremium(true, "");
    container.ShowRewards();
    // Runs over the results after the rewards are shown. The cast gives null for results of other
    // kinds, so only currencies reach the currency display.
    for (const Ptr<RewardResultBase>& result : results)
        if (const Ptr<RewardResultCurrency> currency = result.As<RewardResultCurrency>())
            UICurrencyItem::ChangeCurrency(currency->Config.Load(), false);
}

} // namespace

void DailyRewardPopup::Describe(Fields<DailyRewardPopup>& f) {
    f.Base<WindowBehaviour>();
    f("RewardsContainer", &DailyRewardPopup::RewardsContainer).Required();
    f("RewardsScroll", &DailyRewardPopup::RewardsScroll).Required();
    f("SlotPrefab", &DailyRewardPopup::SlotPrefab);
    f("AnimLight", &DailyRewardPopup::AnimLight).Required();
    f("CollectButton", &DailyRewardPopup::CollectButton).Required();
    f("ColumnCount", &DailyRewardPopup::ColumnCount);
    f("ExtraContentHeight", &DailyRewardPopup::ExtraContentHeight);
    f("VerticalSpacing", &DailyRewardPopup::VerticalSpacing);
    f("CollectBtnWarning", &DailyRewardPopup::CollectBtnWarning);
    f.Method("ActionCollect", &DailyRewardPopup::ActionCollect);
}

// The tile size has to be read from the prefab before BuildTiles, which derives all spacing and
// positions from it.
void DailyRewardPopup::OnCreate() {
    WindowBehaviour::OnCreate();
    if (const Ref<SceneObject> prefab = SlotPrefab.Config())
        if (const Ref<RectTransform> rect = prefab->GetComponent<RectTransform>())
            _tileSize = rect->Size();
    // If the manager isn't there yet, no tiles are built here; Refresh makes them later, when it
    // finds the counts differ.
    if (const Ref<IDailyBonusManager> bonus = AppController::DailyBonus(); bonus && _tiles.empty())
        BuildTiles(bonus->Rewards().size());
}

// Sizes the container and adds one tile per day in rows from the top. It appends to _tiles, so a
// rebuild has to go through ClearTiles first.
void DailyRewardPopup::BuildTiles(size_t count) {
    // At least one column, as the count is a divisor below.
    const int32_t columns = std::max(ColumnCount, 1);
    const float width = RewardsContainer->Width();
    // The free width is shared by the gaps between the columns and one at each edge: with a width
    // of 1120 and five tiles of 200, 120 is left for 6 gaps of 20.
    const float spacing = (width - _tileSize.x * static_cast<float>(columns)) / static_cast<float>(columns + 1);
    // Rounded up, so a last row that is only partly filled still counts: 31 days in 5 columns give
    // 35 / 5 = 7 rows, 30 days give 34 / 5 = 6.
    const auto rows = static_cast<float>((count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    // VerticalSpacing isn't part of this height, though it pushes the tiles down. With tiles 200
    // high, gaps of 20 and 7 rows it is 1547 + ExtraContentHeight, which leaves 27 +
    // ExtraContentHeight - VerticalSpacing under the last row.
    const float height = (_tileSize.y + spacing + 1) * rows + ExtraContentHeight;
    RewardsContainer->SetHeight(height);

    const Ref<SceneObject> original = SlotPrefab.Config();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools && WindowManager::PoolEnabled() ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent(&RewardsContainer->Node());
    for (size_t i = 0; i < count; ++i) {
        const Ref<SceneObject> spawned =
            pool ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, parent)
                 : Instantiate(original, parent);
        const Ref<DailyRewardItem> tile = spawned ? spawned->GetComponent<DailyRewardItem>() : nullptr;
        // A copy without the component is handed back at once, so _tiles holds only tiles that can
        // be filled.
        if (!tile) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        const auto column = static_cast<float>(i % static_cast<size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<size_t>(columns));
        if (const Ref<RectTransform> rect = spawned->GetComponent<RectTransform>()) {
            // From the container's lower left corner, to the tile's middle.
            rect->SetAnchors(Vector2{0, 0}, Vector2{0, 0});
            rect->SetPivot(Vector2{0.5f, 0.5f});
            // With tiles of 200 by 200 and gaps of 20, index 7 in 5 columns is column 2, row 1: x
            // = 100 + 220 * 2 + 20 = 560, and y lies 220 + 100 = 320 plus VerticalSpacing below
            // the container's top.
            rect->SetAnchoredPosition({_tileSize.x / 2 + (_tileSize.x + spacing) * column + spacing,
                                       height - (_tileSize.y + spacing) * row - _tileSize.y / 2 - VerticalSpacing});
        }
        _tiles.push_back(tile);
    }
}

// The light may be a child of one of these tiles. It is moved out first, or it would be destroyed
// or pooled together with that tile.
void DailyRewardPopup::ClearTiles() {
    RestoreLight();
    for (const Ref<DailyRewardItem>& tile : _tiles)
        if (tile)
            DestroyOrMoveToPool(Ref<SceneObject>(&tile->Node()));
    _tiles.clear();
}

// The events only tell of later changes, so the present state is drawn once here. BeforeClose
// removes both subscriptions.
void DailyRewardPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    Refresh();
    if (const Ref<IDailyBonusManager> bonus = AppController::DailyBonus()) {
        bonus->CollectDailyRewardEvent.Add(this, &DailyRewardPopup::Refresh);
        bonus->NewDailyRewardEvent.Add(this, &DailyRewardPopup::Refresh);
    }
}

void DailyRewardPopup::BeforeClose() {
    if (const Ref<IDailyBonusManager> bonus = AppController::DailyBonus()) {
        bonus->CollectDailyRewardEvent.RemoveAll(this);
        bonus->NewDailyRewardEvent.RemoveAll(this);
    }
    WindowBehaviour::BeforeClose();
}

// The light goes back to the scroll content, so a closed popup doesn't leave it hanging on a tile.
void DailyRewardPopup::AfterClose() {
    RestoreLight();
    WindowBehaviour::AfterClose();
}

void DailyRewardPopup::RestoreLight() {
    if (AnimLight && RewardsScroll && RewardsScroll->Content)
        AnimLight->SetParent(Ref<SceneObject>(&RewardsScroll->Content->Node()));
}

void DailyRewardPopup::Refresh() {
    const Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    if (!bonus)
        return;
    const std::vector<Ptr<IRewardObject>> rewards = bonus->Rewards();
    // The next month may be longer or shorter than the one the tiles were built for.
    if (rewards.size() != _tiles.size()) {
        ClearTiles();
        BuildTiles(rewards.size());
    }
    const int32_t current = bonus->CurrentIndex();
    // Everything before the current index counts as taken: with current = 3, the tiles of days 1
    // to 3 are marked and day 4 is the next one.
    for (size_t i = 0; i < rewards.size() && i < _tiles.size(); ++i)
        if (_tiles[i])
            _tiles[i]->SetData(rewards[i], static_cast<int32_t>(i) + 1, static_cast<int32_t>(i) < current);

    const bool due = bonus->HasReward();
    AnimLight->SetActive(due);
    // The index comes from the manager and is checked against the tiles actually built before one
    // is lit and scrolled to.
    if (due && current >= 0 && static_cast<size_t>(current) < _tiles.size() && _tiles[static_cast<size_t>(current)])
        SelectTile(*_tiles[static_cast<size_t>(current)]);

    CollectButton->SetEnabled(due, true, true);
    CollectButton->SetState(due ? ButtonState::CallToAction : ButtonState::Disabled);
}

// Changing the order among siblings doesn't change which day a tile stands for, since _tiles keeps
// its own order. Position and rotation are reset so that the light sits the same way on each tile,
// whatever it had under its last parent.
void DailyRewardPopup::SelectTile(DailyRewardItem& tile) {
    AnimLight->SetParent(Ref<SceneObject>(&tile.Node()));
    AnimLight->SetAsFirstSibling();
    AnimLight->SetLocalPosition(Vector3{});
    AnimLight->SetLocalRotation(Quaternion::Identity);
    tile.Node().SetAsLastSibling();
    if (const Ref<RectTransform> rect = tile.Node().GetComponent<RectTransform>())
        ScrollTo(*rect);
}

void DailyRewardPopup::ScrollTo(const RectTransform& tile) {
    const Ref<RectTransform> content = RewardsScroll->Content;
    if (!content)
        return;
    // Refresh may have just rebuilt the tiles and changed the content's height, so the layout is
    // brought up to date before anything is measured.
    CanvasSystem::RebuildNow(*content);
    const SceneObject& space = RewardsScroll->Node();
    const float contentTop = content->RectIn(space).YMax();
    // Both rectangles are taken in the scroll view's space, so the current scroll position cancels
    // out and what remains is the tile centre's distance below the content's top.
    const float offset = contentTop - tile.RectIn(space).Center().y;
    const float viewport = RewardsScroll->Viewport().Height();
    // Content shorter than the viewport stays at its top.
    const float range = std::max(content->Height() - viewport, 0.0f);
    // Puts the tile in the middle of the viewport where the ends allow it. With content 1547 high
    // and a viewport of 800 the range is 747: an offset of 900 gives 500, 320 gives -80 and is
    // held at 0, 1440 gives 1040 and is held at 747.
    const float position = std::clamp(offset - viewport / 2, 0.0f, range);
    content->SetAnchoredPosition({0, position});
    // Ends any scrolling still under way, which could carry the content off the chosen position.
    RewardsScroll->StopMovement();
}

// Asks the manager again rather than relying on the button's state; with nothing to collect the
// player gets the warning and no request is sent.
void DailyRewardPopup::ActionCollect() {
    const Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    if (!bonus || !bonus->HasReward()) {
        WarningExtensions::WarningLocalized(CollectBtnWarning, true);
        return;
    }
    const std::vector<Ptr<IRewardObject>> rewards = bonus->Rewards();
    const int32_t current = bonus->CurrentIndex();
    // Worked out before the request, because the manager's current index may have moved on by the
    // time the answer comes.
    const bool premium = current >= 0 && static_cast<size_t>(current) < rewards.size() &&
                         rewards[static_cast<size_t>(current)].As<RewardPremium>();
    if (const Ref<IInputManager> input = AppController::Input())
        input->SetCanvasUIEnabled(false);
    // The callback has no owner and captures only the flag by value, never the popup, so it can
    // run after the popup is gone.
    bonus->RequestReward({Owner::None(), [premium](bool success, const RewardResultBase::List& results) {
                              OnRewardAnswer(premium, success, results);
                          }});
}

} // namespace corvane
