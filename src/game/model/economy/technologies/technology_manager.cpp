/*
 * Mirrors the player's technology levels and laboratory level, judges from them whether an upgrade
 * may start, and passes requests to the server. Init builds the list from the configured
 * technologies and the session data, then listens for two kinds of push; after that, the levels
 * change through those pushes and not through the answer to a request. Prices and checks combine
 * the mirrored levels with the laboratory config. The currency, shop and mode managers are looked
 * up on each use, with a fallback when one is absent.
 */
#include "game/model/economy/technologies/technology_manager.h"

#include "base/log.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"

#include <algorithm>

namespace corvane {
namespace {

// Throws instead of returning null, so callers use the result without a check.
const LabConfig& Lab() {
    const Ptr<LabConfig> config = LabConfig::Instance();
    if (!config)
        throw NullError("There is no laboratory config");
    return *config;
}

Ptr<CurrencyConfig> CrystalCurrency() {
    const Ptr<CurrencyManagerConfig> config = CurrencyManagerConfig::Instance();
    return config ? config->CrystalCurrency.Load() : nullptr;
}

} // namespace

void TechnologyManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    // The currencies and the shop come after the ship manager, which needs this one: they are looked up when asked.
}

void TechnologyManager::Init(IContainer&, Action ready) {
    const Ptr<ServerData>& data = _serverManager->Data();
    // Entries left from an earlier Init would make the duplicate check below reject the same
    // technologies.
    _technologies.clear();
    for (const TechnologyConfigLink& link : MechanicConfig::Instance()->Technologies) {
        const Ptr<TechnologyConfig> config = link.Load();
        if (!config) {
            Log::Error("TechnologyManager.Init: Config not found");
            continue;
        }
        // Searches the list being built, so a technology that is configured twice keeps its first
        // place and gets one entry.
        if (GetData(*config)) {
            Log::Error("TechnologyManager.Init: {0} already exists", config->ConfigId());
            continue;
        }
        // A technology without a server record, or a session without data, starts at level 0. The
        // first matching record counts.
        int32_t value = 0;
        if (data)
            for (const ServerData::Technology& record : OrEmpty(data->technologies))
                if (record.config == config->ToResourceId()) {
                    value = record.value;
                    break;
                }
        _technologies.push_back(Make<TechnologyData>(config, value));
    }
    _labLevel = data && data->player ? data->player->LabLevel : 0;
    // The list and the laboratory level are filled by now, and the handlers compare pushes against
    // them. Both listeners are in place before ready() lets the caller go on.
    _technologyEvents = _serverManager->AddEventListener<TechnologyChangedEventResponse>(
        {this, [this](const TechnologyChangedEventResponse& event) { OnTechnologyChanged(event); }});
    _playerEvents = _serverManager->AddEventListener<PlayerChangedEventResponse>(
        {this, [this](const PlayerChangedEventResponse& event) { OnPlayerChanged(event); }});
    ready();
}

// The listeners are removed before the server manager is released. Init doesn't set _serverManager
// itself, so it needs the injection again before another start.
void TechnologyManager::OnShutdown() {
    _technologies.clear();
    _technologyEvents.Dispose();
    _playerEvents.Dispose();
    _serverManager = nullptr;
}

int32_t TechnologyManager::MaxLabLevel() const {
    return Lab().EffectiveMaxLevel();
}

// Compares config ids, not pointers, so another object of the same record finds the entry too.
Ptr<TechnologyData> TechnologyManager::GetData(const TechnologyConfig& config) const {
    for (const Ptr<TechnologyData>& technology : _technologies)
        if (technology->Config->ConfigId() == config.ConfigId())
            return technology;
    return nullptr;
}

const PricePoint* TechnologyManager::GetCurrentPricePoint(const TechnologyConfig& config) const {
    const Ptr<TechnologyData> technology = GetData(config);
    if (!technology)
        return nullptr;
    return Lab().TechnologyPricePoint(technology->Value);
}

// A missing price point gives a number, not an error: code that must tell "no price" from a high
// price has to compare with Unaffordable. The currency is filled in either way.
ItemUpgradePrice TechnologyManager::GetUpgradePrice(const TechnologyConfig& config) const {
    const PricePoint* point = GetCurrentPricePoint(config);
    return {.Value = point ? point->Value : Unaffordable,
            .Currency = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Load()};
}

ItemUpgradePrice TechnologyManager::GetUpgradeByCrystalsPrice(const TechnologyConfig& config) const {
    const PricePoint* point = GetCurrentPricePoint(config);
    return {.Value = point ? point->CrystalsValue : Unaffordable, .Currency = CrystalCurrency()};
}

int32_t TechnologyManager::GetMaxTechLevel() const {
    // That of the last level that the laboratory can reach: MaxLevel alone may name a level that is not described.
    return Lab().MaxTechLevel();
}

int32_t TechnologyManager::GetMaxAvailableTechLevel(int32_t labLevel) const {
    return Lab().MaxTechLevelAt(labLevel);
}

// passWithoutData is the answer when the balance can't be read: no currency manager, no currency
// in the price, or no entry for it. The technology checks pass true, so the request still goes
// out; the laboratory check passes false and so refuses.
bool TechnologyManager::CanAfford(const ItemUpgradePrice& price, bool passWithoutData) const {
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    const Ptr<ICurrencyData> currency =
        currencies && price.Currency
            ? currencies->Currency(corvane::ConfigId<CurrencyConfig>(price.Currency->ConfigId()))
            : nullptr;
    if (!currency)
        return passWithoutData;
    const Ref<IShopManager> shop = AppContainerHolder::GetOptional<IShopManager>();
    // The balance is held against the shop's real price, not the listed one. If 100 is listed and
    // the shop gives 80, a balance of 80 is enough.
    const int32_t real = shop ? shop->GetRealPrice(price).Value : price.Value;
    return currency->Value() >= real;
}

// The order of the checks decides which text the player sees: top level, then laboratory level,
// then currency. A technology that the player doesn't have returns false with an empty error.
bool TechnologyManager::CanBeUpgrade(const TechnologyConfig& config, bool useCrystals, std::string& error) const {
    error.clear();
    const Ptr<TechnologyData> technology = GetData(config);
    if (!technology)
        return false;
    const int32_t value = technology->Value;
    // Tested before the laboratory limit, since a finished technology has usually reached that
    // limit as well and would then ask for a higher laboratory.
    if (value == GetMaxTechLevel()) {
        error = Lab().MaxLevelTechnologyString;
        return false;
    }
    // If laboratory level 3 allows technologies up to 10, one at 9 goes on to the price check, and
    // one at 10 is refused with "Laboratory lvl 4".
    if (value >= GetMaxAvailableTechLevel(_labLevel)) {
        error = Args("Laboratory lvl {0}", _labLevel + 1);
        return false;
    }
    if (CanAfford(useCrystals ? GetUpgradeByCrystalsPrice(config) : GetUpgradePrice(config), true))
        return true;
    error = Lab().NoCurrencyString;
    return false;
}

bool TechnologyManager::CanBeUpgrade(const TechnologyConfig& config) const {
    std::string error;
    return CanBeUpgrade(config, false, error);
}

bool TechnologyManager::CanBeUpgradeByCrystals(const TechnologyConfig& config) const {
    std::string error;
    return CanBeUpgrade(config, true, error);
}

void TechnologyManager::UpgradeTechnology(const TechnologyConfig& config, bool byCrystals, Action callback) {
    std::string error;
    if (!CanBeUpgrade(config, byCrystals, error)) {
        // The signal comes before the callback, so listeners have the reason by the time the
        // caller resumes. The callback itself carries no result.
        TechnologyUpgradeFail(error);
        if (callback)
            callback();
        return;
    }
    // The response is not read. The new level arrives as a separate push, so the callback is no
    // proof that the level has changed.
    _serverManager->UpgradeTechnology(corvane::ConfigId<TechnologyConfig>(config.ConfigId()), byCrystals,
                                      {this, [callback](Ptr<UpgradeTechnologyResponse>) {
                                           if (callback)
                                               callback();
                                       }});
}

void TechnologyManager::UpgradeLab(int32_t toLevel, Callback<void(bool)> callback) {
    _serverManager->UpgradeLab(toLevel, std::move(callback));
}

// Needs a point at exactly this level: with points at 5 and 10, level 7 gives null. The result
// points into the config's own table, so it must not outlive the config.
const TechnologyProgressPoint* TechnologyManager::GetPoint(const TechnologyConfig& config, int32_t level) const {
    for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(config.ProgressPoints))
        if (point && point->ProgressValue == level)
            return &*point;
    return nullptr;
}

const LabLevelConfig* TechnologyManager::CurrentRow() const {
    return Lab().Row(_labLevel);
}

ItemUpgradePrice TechnologyManager::GetUpgradeLabPrice() const {
    const LabLevelConfig* row = CurrentRow();
    return {.Value = row ? row->CurrencyCount : Unaffordable,
            .Currency = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Load()};
}

// Without a mode manager the progress is 0, so a positive MinProgress counts as unmet.
int32_t TechnologyManager::ModeProgress() const {
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    return modes ? modes->Progress() : 0;
}

int32_t TechnologyManager::HighestValue() const {
    int32_t highest = 0;
    for (const Ptr<TechnologyData>& technology : _technologies)
        highest = std::max(highest, technology->Value);
    return highest;
}

std::vector<std::string> TechnologyManager::GetUpgradeLabConditions() const {
    const LabConfig& lab = Lab();
    const LabLevelConfig* row = CurrentRow();
    // The top level and a missing row also give a text, because CanUpgradeLab reads an empty list
    // as permission.
    if (IsLabMaxLevel() || !row)
        return {LocalizedOrKey(lab.LabMaximumLevelString)};
    int32_t sum = 0;
    for (const Ptr<TechnologyData>& technology : _technologies)
        sum += technology->Value;
    std::vector<std::string> conditions;
    // This text takes the amount still missing, while the two below take the full target. A sum of
    // 27 against 30 shows 3; a highest level of 8 against 10 shows 10.
    if (sum < row->TechnologyLevelSum)
        conditions.push_back(LocalizedWithVariables(lab.RequireTechLevelSumString, row->TechnologyLevelSum - sum));
    if (HighestValue() < row->TechnologyLevelMaxCap)
        conditions.push_back(LocalizedWithVariables(lab.RequireTechLevelMaxCapString, row->TechnologyLevelMaxCap));
    if (ModeProgress() < row->MinProgress)
        conditions.push_back(LocalizedWithVariables(lab.RequirePveProgressString, row->MinProgress));
    return conditions;
}

bool TechnologyManager::CanUpgradeLab() const {
    if (IsLabMaxLevel())
        return false;
    // The price is tested first, so the condition texts are built only when the balance suffices.
    return CanAfford(GetUpgradeLabPrice(), false) && GetUpgradeLabConditions().empty();
}

// Gives one condition by itself. Without a row it returns an empty text, whereas
// GetUpgradeLabConditions then reports the maximum level.
std::string TechnologyManager::GetProgressCapCondition() const {
    const LabLevelConfig* row = CurrentRow();
    if (!row || ModeProgress() >= row->MinProgress)
        return {};
    return LocalizedWithVariables(Lab().RequirePveProgressString, row->MinProgress);
}

std::string TechnologyManager::GetLabCapCondition() const {
    const LabLevelConfig* row = CurrentRow();
    if (!row || HighestValue() >= row->TechnologyLevelMaxCap)
        return {};
    return LocalizedWithVariables(Lab().RequireTechLevelMaxCapString, row->TechnologyLevelMaxCap);
}

// This condition is not part of GetUpgradeLabConditions, so CanUpgradeLab can return true while
// this still gives a text. A caller has to ask for both.
std::string TechnologyManager::GetCoreCapCondition() const {
    const LabLevelConfig* row = CurrentRow();
    if (!row || !row->UpgradeCondition || row->UpgradeCondition->Check())
        return {};
    return LocalizedOrKey(Lab().UpgradeCoreString);
}

bool TechnologyManager::IsLabUnlocked() const {
    // The tutorials that unlock screens are not part of the game yet, so no unlock tutorial resolves.
    return true;
}

void TechnologyManager::OnTechnologyChanged(const TechnologyChangedEventResponse& event) {
    if (!event.Data)
        return;
    for (const Ptr<TechnologyData>& technology : _technologies) {
        if (technology->Config->ToResourceId() != event.Data->config)
            continue;
        // UpdateValue signals even for an equal value, so a repeated push is stopped here. A push
        // for a technology outside the list is ignored.
        if (technology->Value == event.Data->value)
            return;
        // The technology's own event fires first, then the manager's; listeners of both see the
        // new level.
        technology->UpdateValue(event.Data->value);
        TechnologyChangeEvent(technology);
        return;
    }
}

void TechnologyManager::OnPlayerChanged(const PlayerChangedEventResponse& event) {
    if (!event.Data || event.Data->LabLevel == _labLevel)
        return;
    // Stored before the signal, so a listener that calls LabLevel or asks for a price gets the new
    // level's answer. Player pushes that leave the level as it was raise nothing.
    _labLevel = event.Data->LabLevel;
    LabLevelChangeEvent();
}

} // namespace corvane
