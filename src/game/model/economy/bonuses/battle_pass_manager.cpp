/*
 * Builds one data object for each battle pass config that loads, pairing it with the player's
 * server record, and keeps these objects current as score events arrive. Lookups by id use a map,
 * while a parallel list keeps the config order, which decides the active pass when several
 * qualify. The active pass is worked out from the game events on every call and never cached, and
 * item sources are built on that answer. Reward claims go to the server and return through a
 * callback.
 */
#include "game/model/economy/bonuses/battle_pass_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {

void BattlePassManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Require<IServerManager>();
}

void BattlePassManager::Init(IContainer&, Action ready) {
    const Ptr<ServerData>& model = _connectionManager->Data();
    for (const BattlePassConfigLinkSafe& link : OrEmpty(BattlePassManagerConfig::Instance()->Items)) {
        const Ptr<BattlePassConfig> config = link.Load();
        if (!config) {
            Log::Error("[BattlePassManager] No battle pass config {0}", link.ToString());
            continue;
        }
        // Stays null when there is no server data or no record for this pass; the data object is
        // made all the same, so a pass the server has not mentioned is still listed.
        const ServerData::BattlePass* record = nullptr;
        if (model)
            for (const ServerData::BattlePass& candidate : OrEmpty(model->battlePasses))
                if (candidate.config == ResourceId(link.Id())) {
                    record = &candidate;
                    break;
                }
        const auto data = Make<BattlePassData>(_gameEventManager, config, record);
        // A link repeated in the config fails to emplace, so the first object stays in the map and
        // the list gets no second entry for it.
        if (_data.emplace(link.Id(), data).second)
            _order.push_back(data);
        ChangeEvent(link.Id());
    }
    // Subscribed after the loop, so the passes are already in the map when an event looks one up.
    // An event for an id that is not there is ignored.
    _scoresEvents = _connectionManager->AddEventListener<BattlePassScoresChangedEventResponse>(
        {this, [this](const BattlePassScoresChangedEventResponse& event) {
             if (!event.Data)
                 return;
             const ConfigId<BattlePassConfig> id(event.Data->config.Id);
             if (const Ptr<BattlePassData> data = Get(id)) {
                 data->Update(*event.Data);
                 ChangeEvent(id);
             }
         }});
    ready();
}

void BattlePassManager::OnShutdown() {
    // The listener goes first, so no score event can reach the containers while they are being
    // emptied.
    _scoresEvents.Dispose();
    ChangeEvent.Clear();
    _data.clear();
    _order.clear();
}

// Returns the first pass in config order whose event is available and in one of three states. A
// pass that is still waiting or ready to activate counts too, so the result need not be a running
// one. The id is empty when none qualifies.
ConfigId<BattlePassConfig> BattlePassManager::ActiveBattlePassConfig() const {
    for (const Ptr<BattlePassData>& data : _order) {
        const Ref<IGameEventData> event = _gameEventManager->GameEvent(data->Config()->GameEvent.Id());
        if (!event || !event->Available())
            continue;
        const GameEventStatus status = event->Status();
        if (status == GameEventStatus::Wait || status == GameEventStatus::CanActivate ||
            status == GameEventStatus::Active)
            return ConfigId<BattlePassConfig>(data->Config());
    }
    return {};
}

Ptr<BattlePassData> BattlePassManager::ActiveBattlePassData() const {
    return Get(ActiveBattlePassConfig());
}

Ptr<IItemSource> BattlePassManager::GetItemSource(const Ptr<ItemConfig>& config) const {
    const Ptr<BattlePassConfig> pass = ActiveBattlePassConfig().Load();
    if (!pass || !config)
        return nullptr;
    const auto listed = [&](const ItemConfigLinkSafe& link) { return link.ConfigId() == config->ConfigId(); };
    if (!std::ranges::any_of(OrEmpty(pass->MainItem), listed))
        return nullptr;
    // The source is made first and then asked, because availability is its own judgement; the
    // caller gets null when it declines.
    const auto source = Make<UniversalEventItemSource>(config, pass, _gameEventManager);
    return source->Available() ? source : nullptr;
}

Ptr<BattlePassData> BattlePassManager::Get(ConfigId<BattlePassConfig> battlePass) const {
    const auto found = _data.find(battlePass);
    return found != _data.end() ? found->second : nullptr;
}

void BattlePassManager::RequestRewards(ConfigId<BattlePassConfig> config,
                                       Callback<void(const RewardResultBase::List&)> callback) {
    const GetBattlePassRewardRequest::Reply handler(this, [callback](const Ptr<GetBattlePassRewardResponse>& answer) {
        RewardResultBase::List results;
        if (answer && answer->Status == StatusCode::Ok)
            for (const GetBattlePassRewardResponse::Item& item : OrEmpty(answer->response)) {
                // Each item gives its rewards and then its premium rewards, both tagged with the
                // item's point, so items A and B arrive as A, A premium, B, B premium.
                for (auto* track : {&item.rewards, &item.premiumRewards}) {
                    RewardResultBase::List part =
                        RewardResultBase::RewardResponseToRewardResultBase(*track, false, item.point);
                    results.insert(results.end(), part.begin(), part.end());
                }
            }
        if (callback)
            callback(results);
    });
    // A refused claim answers with no results and leaves the pass as it was; it is no reason to restart.
    const auto request = Make<GetBattlePassRewardRequest>(ResourceId(config), handler);
    request->SkipRequestError = true;
    _connectionManager->SendRequest(request);
}

} // namespace corvane
