/*
 * Shows one technology with its stat, prices and a strip of level cells, and carries out its
 * upgrade by points or by crystals. An item keeps a config id and looks the technology's record up
 * again for each refresh, so nothing on display is a second copy of the level. Changes of the
 * record, of a balance or of the laboratory's level start the refreshes, which pass the id and a
 * level number down to the cells. An upgrade goes from a button through a price check to Research,
 * which blocks input until the manager answers. The helpers at the top work out prices, balances
 * and stat numbers for both classes.
 */
#include "game/presentation/screens/laboratory/technology_item.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<TechnologyLevel, TechnologyItem> registered;

constexpr float PriceTextSize = 25;
constexpr float PriceIconSize = 17;
constexpr std::string_view BuyMoreWarning = "buy_more_title";

using Extensions::Show;

void SetCanvasInput(bool enabled) {
    // Without an input manager this does nothing. Research calls it in pairs, and a lock without
    // its release would leave the canvas without input.
    if (const Ref<IInputManager> input = AppController::Input())
        input->SetCanvasUIEnabled(enabled);
}

Ptr<TechnologyData> FindData(uint32_t configId) {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!technology)
        return nullptr;
    // A record without a config is passed over, so a record returned from here has one. The
    // callers rely on that: they test the record for null and then dereference its Config.
    for (const Ptr<TechnologyData>& data : technology->Technologies())
        if (data && data->Config && data->Config->ConfigId() == configId)
            return data;
    return nullptr;
}

ConfigId<CurrencyConfig> CurrencyOf(const ItemUpgradePrice& price) {
    // A price without a currency gives a default id, so the buttons can still be filled from it.
    return price.Currency ? ConfigId<CurrencyConfig>(price.Currency->ConfigId()) : ConfigId<CurrencyConfig>();
}

ItemUpgradePrice Real(const ItemUpgradePrice& price) {
    const Ref<IShopManager> shop = AppController::Shop();
    // Prices are passed through here both for the button texts and for the checks against the
    // balance, so what is shown and what is compared agree. Without a shop the price stays as it
    // came.
    return shop ? shop->GetRealPrice(price) : price;
}

int32_t Balance(const ItemUpgradePrice& price) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> data = currencies && price.Currency ? currencies->Currency(CurrencyOf(price)) : nullptr;
    // A missing manager, currency or record counts as a balance of 0.
    return data ? data->Value() : 0;
}

bool Covers(const ItemUpgradePrice& price) {
    // The exact amount is enough: 120 covers a price of 120 but not 121. A price of 0 is covered
    // even with no currency, since the balance is then 0.
    return Balance(price) >= price.Value;
}

// The abilities that the technology's points give at a level, of each chain the highest rank that is available.
std::vector<Ptr<AbilityConfig>> AbilitiesAt(const TechnologyConfig& config, int32_t level) {
    std::vector<Ptr<AbilityConfig>> abilities;
    // The level of a point is inclusive: with points at 3, 6 and 9, level 6 takes the first two.
    // Abilities that are not available are dropped before RemoveLowRank, so a higher rank that is
    // unavailable cannot push out a lower one that is available.
    for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(config.ProgressPoints))
        if (point && point->ProgressValue <= level)
            if (Ptr<AbilityConfig> ability = point->Ability.Load(); ability && ability->Available())
                abilities.push_back(std::move(ability));
    return AbilityConfig::RemoveLowRank(abilities);
}

// The stat number that the technology's group shows at a level, unrounded.
double Shown(const TechnologyConfig& config, int32_t level) {
    // The technology's own values at the level come first; the stats of the abilities unlocked by
    // then are applied on top.
    const SecureParamValues base =
        CommonUtility::WrapParamValues(Magic::CalcTechnologyValues(config.StatGroup, static_cast<float>(level)));
    std::vector<EffectParamValues> stats;
    for (const Ptr<AbilityConfig>& ability : AbilitiesAt(config, level))
        stats.push_back(ability->AbilityStats);
    // Multipliers add to one and scale the base, and the flat additions come after, so they are
    // not scaled. Base hitpoints of 200 with a multiplier of 0.1 and an addition of 15 give 200 *
    // 1.1 + 15 = 235.
    const ParamValuesCombiner combined(stats);
    const SecureParamValues total =
        CommonUtility::WrapParamValues(base * (SecureParamValues::One + combined.Multiply()) + combined.Additional());
    // Hitpoints are shown as they are. Multipliers are shown as the part above 1, so 41 gives 40,
    // and one of zero or less gives 0 where the subtraction would give a negative number.
    switch (config.StatGroup) {
    case StatGroup::DefenceTech: return total.Hitpoints;
    case StatGroup::DamageTech: return total.DamageMultiplier > 0 ? total.DamageMultiplier - 1 : 0;
    case StatGroup::SpecialTech: return total.SpecialDamageMultiplier > 0 ? total.SpecialDamageMultiplier - 1 : 0;
    default: return 0;
    }
}

// Halves go to the even neighbour.
int64_t Rounded(double value) {
    // Relies on the default floating-point rounding mode: 2.5 becomes 2 and 3.5 becomes 4, while
    // std::round would give 3 and 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

SpriteLink StatIcon(StatGroup group) {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    if (!mechanics)
        return {};
    // A group without an icon gets an empty link, which UpdateInfo turns into a null sprite, so no
    // icon of another group stays on the images.
    switch (group) {
    case StatGroup::DamageTech: return mechanics->StatIcons.DamageMultiplierLight;
    case StatGroup::DefenceTech: return mechanics->StatIcons.HitpointsLight;
    case StatGroup::SpecialTech: return mechanics->StatIcons.SpecialDamageMultiplierLight;
    default: return {};
    }
}

} // namespace

// The laboratory

bool Laboratory::IsTechPointsOrCrystals(const Ptr<CurrencyConfig>& currency, bool crystalsToo) {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    if (!currency || !mechanics)
        return false;
    // The upgrade currency matches whatever the flag says; crystals are looked up only if the
    // caller asks for them.
    if (currency->ConfigId() == mechanics->TechnologyUpgradeCurrency.Id().Id)
        return true;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> crystals = crystalsToo && currencies ? currencies->CrystalCurrency() : nullptr;
    return crystals && crystals->Config() && crystals->Config()->ConfigId() == currency->ConfigId();
}

void Laboratory::OpenInShell(PrefabId content, Ptr<PopupContentData> data, bool queued) {
    if (!content.Valid())
        return Log::Error("[Laboratory] The content links no popup for this");
    // Two windows are nested here: the one opened is the common Popup, and its data carries the id
    // of the content prefab with that content's own data. The data may be null for contents that
    // need none, such as the stats help.
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content, std::move(data)), false,
                                        queued);
}

// The slot's own record gives an ability no picture or words, so they come from the ability.
Ptr<UnislotData> LaboratoryAbilityInfo::SlotData(const Ptr<AbilityConfig>& ability, bool equipped) {
    const Ptr<UnislotData> data = AbilitySlotData(ability);
    // Either one missing ends the work here, so callers can receive null. Open allows for that
    // when it reads SkipAlternative.
    if (!ability || !data)
        return data;
    data->IsNewItem = false;
    data->Equiped = equipped;
    return data;
}

void LaboratoryAbilityInfo::Open(const Ptr<AbilityConfig>& ability, bool equipped) {
    if (!ability)
        return;
    const Ptr<UnislotData> data = LaboratoryAbilityInfo::SlotData(ability, equipped);
    Laboratory::OpenInShell(UIPrefabConfig::Instance()->PopupAbilityInfo.Id(),
                            Make<PopupInfoWindowData>(ability, data, data ? data->SkipAlternative : false, false, 0),
                            false);
}

// A level cell

void TechnologyLevel::StatusInfo::Describe(Fields<StatusInfo>& f) {
    f("Status", &StatusInfo::Status);
    f("BackImage", &StatusInfo::BackImage);
    f("Color", &StatusInfo::Color);
    f("SimpleSelector", &StatusInfo::SimpleSelector);
    f("AbilitySelector", &StatusInfo::AbilitySelector);
    f("SelectorVisible", &StatusInfo::SelectorVisible);
    f("PlusVisible", &StatusInfo::PlusVisible);
    f("LevelVisible", &StatusInfo::LevelVisible);
}

void TechnologyLevel::Describe(Fields<TechnologyLevel>& f) {
    f("_simpleLevelObject", &TechnologyLevel::_simpleLevelObject);
    f("_simpleLevelText", &TechnologyLevel::_simpleLevelText);
    f("_abilityLevelObject", &TechnologyLevel::_abilityLevelObject);
    f("_abilityLevelText", &TechnologyLevel::_abilityLevelText);
    f("_abilityUnislot", &TechnologyLevel::_abilityUnislot);
    f("_simpleSelector", &TechnologyLevel::_simpleSelector);
    f("_abilitySelector", &TechnologyLevel::_abilitySelector);
    f("_simplePlus", &TechnologyLevel::_simplePlus);
    f("_simpleBack", &TechnologyLevel::_simpleBack);
    f("StatusInfoList", &TechnologyLevel::StatusInfoList);
    f("_upgradeAnimation", &TechnologyLevel::_upgradeAnimation);
    f("_upgradeAnimationSimple", &TechnologyLevel::_upgradeAnimationSimple);
    f("_upgradeAnimationAbility", &TechnologyLevel::_upgradeAnimationAbility);
}

Ptr<TechnologyData> TechnologyLevel::Data() const {
    // Looked up on each call, so a cell sees the level of the moment and has no record to release.
    return FindData(_configId);
}

void TechnologyLevel::SetTechnology(uint32_t configId, int32_t itemLevel) {
    // Both fields must be set before the calls below, because Data and GetLevelStatus read them.
    // If the record or manager is missing, the cell keeps its earlier look under the new id.
    _configId = configId;
    _itemLevel = itemLevel;
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology)
        return;
    // A level may have no point, or a point without an ability; both count as a simple level.
    const TechnologyProgressPoint* point = technology->GetPoint(*data->Config, itemLevel);
    const Ptr<AbilityConfig> ability = point ? point->Ability.Load() : nullptr;
    // Computed before the slot is filled, since the slot needs to know whether the level is
    // learned.
    _status = GetLevelStatus(data->Value);
    Show(_simpleLevelObject, !ability);
    Show(_abilityLevelObject, ability != nullptr);
    const std::string level = std::to_string(itemLevel);
    if (ability) {
        if (_abilityLevelText)
            _abilityLevelText->SetText(level);
        // Learned is passed as the equipped flag, so a slot whose level is reached is marked as
        // equipped. Its click comes back to OnAbilityClick with the ability as the object.
        if (_abilityUnislot)
            _abilityUnislot->SetData(ability, LaboratoryAbilityInfo::SlotData(ability, _status == Status::Learned),
                                     {this, &TechnologyLevel::OnAbilityClick});
    } else if (_simpleLevelText) {
        _simpleLevelText->SetText(level);
    }
    SetSimpleStatus(_status);
}

TechnologyLevel::Status TechnologyLevel::GetLevelStatus(int32_t technologyLevel) const {
    // The level alone settles all cells but the next one. With the technology at 7, cell 7 and
    // those before it are learned, cell 9 and those after it are not available, and cell 8 goes on
    // to the checks below.
    if (_itemLevel <= technologyLevel)
        return Status::Learned;
    if (_itemLevel > technologyLevel + 1)
        return Status::NotAvailable;
    const Ref<ITechnologyManager> technology = AppController::Technology();
    const Ptr<TechnologyData> data = Data();
    if (!technology || !data)
        return Status::NotAvailable;
    // The laboratory's limit is tested before the price, so a cell at the limit asks for the
    // laboratory even if the balance would cover the upgrade.
    if (technologyLevel >= technology->GetMaxAvailableTechLevel(technology->LabLevel()))
        return Status::RequireLabUpgrade;
    // Either currency is enough. The price is asked for the technology and not for a cell's level,
    // which fits because only the cell right after the current level gets this far.
    if (Covers(Real(technology->GetUpgradePrice(*data->Config))) ||
        Covers(Real(technology->GetUpgradeByCrystalsPrice(*data->Config))))
        return Status::Available;
    return Status::RequireCurrency;
}

void TechnologyLevel::SetSimpleStatus(Status status) {
    const StatusInfo* info = nullptr;
    // The first entry with the status wins, so a second one for the same status has no effect.
    // With no entry the cell keeps the look it had.
    for (const StatusInfo& entry : StatusInfoList)
        if (entry.Status == status) {
            info = &entry;
            break;
        }
    if (!info)
        return;
    if (_simpleSelector) {
        _simpleSelector->SetSprite(info->SimpleSelector);
        _simpleSelector->Node().SetActive(info->SelectorVisible);
    }
    if (_abilitySelector) {
        _abilitySelector->SetSprite(info->AbilitySelector);
        _abilitySelector->Node().SetActive(info->SelectorVisible);
    }
    // The simple and the ability parts are both styled, whichever is on display; SetTechnology has
    // already hidden the other, so no choice is needed here.
    for (const Ref<Label>& text : {_simpleLevelText, _abilityLevelText})
        if (text) {
            text->SetColor(info->Color);
            text->Node().SetActive(info->LevelVisible);
        }
    Show(_simplePlus, info->PlusVisible);
    if (_simpleBack)
        _simpleBack->SetSprite(info->BackImage);
}

void TechnologyLevel::PlayUpgradeAnimation(bool hasAbility) {
    // The caller says which clip fits, as a cell does not store whether its level has an ability.
    // A missing player or clip just means no animation.
    const Ptr<AnimationClip>& clip = hasAbility ? _upgradeAnimationAbility : _upgradeAnimationSimple;
    if (_upgradeAnimation && clip)
        _upgradeAnimation->Play(clip->Name());
}

void TechnologyLevel::OnAbilityClick(const Ptr<Object>& clicked) {
    const Ptr<AbilityConfig> ability = clicked.As<AbilityConfig>();
    const Ptr<TechnologyData> data = Data();
    if (!ability || !data)
        return;
    // The status is worked out anew at the click, so the popup follows the level the technology
    // has then and not the one at the last refresh.
    LaboratoryAbilityInfo::Open(ability, GetLevelStatus(data->Value) == Status::Learned);
}

// A technology

void TechnologyItem::Describe(Fields<TechnologyItem>& f) {
    f("_name", &TechnologyItem::_name);
    f("_icon", &TechnologyItem::_icon);
    f("_statIcons", &TechnologyItem::_statIcons);
    f("_statsCurrent", &TechnologyItem::_statsCurrent);
    f("_statDelta", &TechnologyItem::_statDelta);
    f("_technologyLevelPrefab", &TechnologyItem::_technologyLevelPrefab);
    f("_technologyLevelCount", &TechnologyItem::_technologyLevelCount);
    f("_technologyLevelsContent", &TechnologyItem::_technologyLevelsContent);
    f("_buttonsContent", &TechnologyItem::_buttonsContent);
    f("_upgradeButton", &TechnologyItem::_upgradeButton);
    f("_upgradeByCrystalsButton", &TechnologyItem::_upgradeByCrystalsButton);
    f("_maxAvailableLevelText", &TechnologyItem::_maxAvailableLevelText);
    f("_requireLabLevelString", &TechnologyItem::_requireLabLevelString);
    f("_content", &TechnologyItem::_content);
    f("_maxLevelContent", &TechnologyItem::_maxLevelContent);
    f("_upgradeAnimation", &TechnologyItem::_upgradeAnimation);
    f("_confirmTextColor", &TechnologyItem::_confirmTextColor);
    f("_confirmFontSize", &TechnologyItem::_confirmFontSize);
    f.Method("UpgradeTechnologyAction", &TechnologyItem::UpgradeTechnologyAction);
    f.Method("UpgradeTechnologyByCrystalsAction", &TechnologyItem::UpgradeTechnologyByCrystalsAction);
    f.Method("OnStatsClick", &TechnologyItem::OnStatsClick);
}

void TechnologyItem::OnCreate() {
    const Ref<SceneObject> prefab = _technologyLevelPrefab.Id().Valid() ? _technologyLevelPrefab.Config() : nullptr;
    if (!prefab)
        return;
    const Ref<SceneObject> parent = _technologyLevelsContent ? _technologyLevelsContent : Ref<SceneObject>(&Node());
    // The cells are made once and reused for all levels; UpdateTechnologyLevels moves them along.
    // A spawned object without the component is destroyed, so the list holds no null and may be
    // shorter than the configured count, which is why later code goes by the list's size.
    for (int32_t i = 0; i < _technologyLevelCount; ++i) {
        const Ref<SceneObject> spawned = Instantiate(prefab, parent);
        if (const Ref<TechnologyLevel> level = spawned ? spawned->GetComponent<TechnologyLevel>() : nullptr)
            _technologyLevels.push_back(level);
        else if (spawned)
            spawned->Destroy();
    }
}

Ptr<TechnologyData> TechnologyItem::Data() const {
    return FindData(_configId);
}

void TechnologyItem::Subscribe(const Ptr<TechnologyData>& data) {
    // Dropping the earlier record first keeps the item on one record at most and prevents a double
    // handler when the same record is passed again.
    Unsubscribe();
    if (!data)
        return;
    data->ChangeEvent.Add(this, &TechnologyItem::OnDataChanged);
    _subscribed = data;
}

void TechnologyItem::Unsubscribe() {
    // The stored record is used and not Data(), because the config id may have changed since the
    // subscription. The exchange empties the field, so a repeated call does nothing.
    if (const Ptr<TechnologyData> data = std::exchange(_subscribed, nullptr))
        data->ChangeEvent.RemoveAll(this);
}

void TechnologyItem::OnDataChanged(const Ptr<TechnologyData>& data) {
    // This runs while the record's event is being raised, and SetConfigId removes and adds the
    // handler again within that call.
    if (data && data->Config)
        SetConfigId(data->Config->ConfigId());
}

void TechnologyItem::SetConfigId(uint32_t configId) {
    Unsubscribe();
    _configId = configId;
    const Ptr<TechnologyData> data = Data();
    if (!data)
        return;
    // A disabled item takes the id without subscribing; OnEnable does that later with the stored
    // id. OnDisable can then rely on there being no subscription made behind its back.
    if (IsActiveAndEnabled())
        Subscribe(data);
    UpdateInfo();
}

void TechnologyItem::OnEnable() {
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &TechnologyItem::OnCurrencyChanged);
    if (const Ref<ITechnologyManager> technology = AppController::Technology())
        technology->LabLevelChangeEvent.Add(this, &TechnologyItem::UpdateInfo);
    // If no record matches the id, the null passed here just clears the subscription, and
    // SetConfigId makes it once an id with a record arrives.
    Subscribe(Data());
}

void TechnologyItem::OnDisable() {
    Unsubscribe();
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.RemoveAll(this);
    if (const Ref<ITechnologyManager> technology = AppController::Technology())
        technology->LabLevelChangeEvent.RemoveAll(this);
}

void TechnologyItem::OnCurrencyChanged(const Ptr<CurrencyConfig>& currency) {
    // Crystals count here because the item shows a crystal price, and a cell is available if
    // either currency covers the upgrade.
    if (!Laboratory::IsTechPointsOrCrystals(currency, true))
        return;
    // The name, icon and stat numbers depend on the config and the level, not on a balance, so
    // they are left out.
    UpdateUpgradeButtons();
    UpdateTechnologyLevels();
    UpdateContent();
}

void TechnologyItem::UpdateInfo() {
    const Ptr<TechnologyData> data = Data();
    if (!data)
        return;
    const TechnologyConfig& config = *data->Config;
    if (_name)
        _name->SetText(LocalizedOrKey(config.Name));
    if (_icon)
        _icon->SetSprite(config.Icon.Config());
    const SpriteLink icon = StatIcon(config.StatGroup);
    for (const Ref<Image>& image : _statIcons)
        if (image)
            image->SetSprite(icon.Id().Valid() ? icon.Config() : nullptr);
    UpdateUpgradeButtons();
    UpdateAbilityInfo();
    UpdateTechnologyLevels();
    UpdateContent();
}

void TechnologyItem::UpdateUpgradeButtons() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology)
        return;
    const int32_t level = data->Value;
    // The laboratory's level caps the technology. If laboratory level 3 allows 10, a technology at
    // 9 shows its buttons, and one at 10 shows the text asking for laboratory level 4 instead.
    const bool open = level < technology->GetMaxAvailableTechLevel(technology->LabLevel());
    Show(_buttonsContent, open);
    Show(_maxAvailableLevelText, !open);
    if (_maxAvailableLevelText)
        _maxAvailableLevelText->SetText(Localized(_requireLabLevelString, technology->LabLevel() + 1));
    if (!open)
        return;
    const auto fill = [&](const Ref<ButtonController>& button, const ItemUpgradePrice& price, bool can) {
        if (!button)
            return;
        // Refreshes can arrive during an upgrade, from a balance change for example, and must not
        // enable the buttons again before the answer. The state below only sets the look and comes
        // from the manager's own check.
        button->SetEnabled(!_researching);
        button->SetText(CurrencyOf(price), price.Value, PriceTextSize, PriceIconSize);
        button->SetState(can ? ButtonState::CallToAction : ButtonState::Normal);
    };
    fill(_upgradeButton, Real(technology->GetUpgradePrice(*data->Config)), technology->CanBeUpgrade(*data->Config));
    fill(_upgradeByCrystalsButton, Real(technology->GetUpgradeByCrystalsPrice(*data->Config)),
         technology->CanBeUpgradeByCrystals(*data->Config));
}

void TechnologyItem::UpdateContent() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology)
        return;
    const bool atMax = data->Value >= technology->GetMaxTechLevel();
    Show(_maxLevelContent, atMax);
    Show(_content, !atMax);
}

void TechnologyItem::UpdateTechnologyLevels() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    // The test for an empty list also protects the remainder below from a division by zero.
    if (!data || !technology || _technologyLevels.empty())
        return;
    const int32_t count = static_cast<int32_t>(_technologyLevels.size());
    const int32_t level = data->Value;
    // The cells show one page of levels, and the page turns as soon as its last level is reached.
    // With 5 cells, level 7 gives 7 + 1 - 2 = 6, so the cells show 6 to 10; level 4 gives 1, and
    // level 5 already gives 6.
    const int32_t first = level + 1 - level % count;
    const int32_t max = technology->GetMaxTechLevel();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<TechnologyLevel>& cell = _technologyLevels[static_cast<size_t>(i)];
        const int32_t cellLevel = first + i;
        // The last page may run past the maximum: with cells for 6 to 10 and a maximum of 8, the
        // last two are hidden and are not given a level.
        const bool shown = cellLevel <= max;
        cell->Node().SetActive(shown);
        if (shown)
            cell->SetTechnology(_configId, cellLevel);
    }
}

void TechnologyItem::UpdateAbilityInfo() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology)
        return;
    const TechnologyConfig& config = *data->Config;
    const int32_t level = data->Value;
    const double now = Shown(config, level);
    const std::string text = std::to_string(Rounded(now));
    for (const Ref<Label>& label : _statsCurrent)
        if (label)
            label->SetText(text);
    // The difference of the unrounded numbers is rounded, not that of the shown ones: 10.4 and
    // 11.6 give +1, though the texts read 10 and then 12. At the maximum there is no next level to
    // compute, and the label keeps its text.
    if (level < technology->GetMaxTechLevel() && _statDelta)
        _statDelta->SetText(Args("+{0}", Rounded(Shown(config, level + 1) - now)));
}

void TechnologyItem::UpgradeTechnologyAction() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology || _researching)
        return;
    const ItemUpgradePrice points = Real(technology->GetUpgradePrice(*data->Config));
    // Too few points do not end the attempt: the popup offers the same upgrade for crystals, and
    // its action leads to UpgradeTechnologyByCrystalsAction, which makes its own checks. The flag
    // passed with the price tells the popup whether the crystals suffice.
    if (!Covers(points)) {
        const ItemUpgradePrice crystals = Real(technology->GetUpgradeByCrystalsPrice(*data->Config));
        const Ref<IViewManager> views = AppController::View();
        const PrefabId prefab = UIPrefabConfig::Instance()->TechnologyUpgradeByCrystalsPopup.Id();
        if (!views || !prefab.Valid())
            return Log::Error("[Laboratory] The content links no crystal research popup");
        views->OpenPopup<IUpgradeTechnologyView>(
            prefab,
            Make<UpgradeTechnologyPresenter>(crystals, Covers(crystals),
                                             Action{this, &TechnologyItem::UpgradeTechnologyByCrystalsAction}),
            false);
        return;
    }
    Research(false);
}

void TechnologyItem::UpgradeTechnologyByCrystalsAction() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology || _researching)
        return;
    const ItemUpgradePrice crystals = Real(technology->GetUpgradeByCrystalsPrice(*data->Config));
    // True means that the player was sent to get more crystals, so this attempt stops and has to
    // be started again.
    if (ShopUtility::ShowCurrencyBuyIfNeed(crystals, BuyMoreWarning))
        return;
    // The upgrade starts from the confirmation's callback. Research repeats the checks for the
    // record, the manager and a running upgrade, since these may have changed by then.
    ShopUtility::ConfirmPurchase(crystals.Currency, crystals.Value, _confirmTextColor, _confirmFontSize,
                                 {this, [this] { Research(true); }});
}

// Input stays locked until the manager answers, which it does once whatever the server says.
void TechnologyItem::Research(bool byCrystals) {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology || _researching)
        return;
    // Set before the request, so that an answer arriving within the call itself still finds the
    // flag to clear. Until then it turns away further upgrades and holds the buttons.
    _researching = true;
    SetCanvasInput(false);
    technology->UpgradeTechnology(*data->Config, byCrystals, {this, [this] {
                                                                  // Must be cleared before OnTechnologyUpgrade, whose
                                                                  // button refresh reads it; otherwise the buttons
                                                                  // would be left disabled.
                                                                  _researching = false;
                                                                  SetCanvasInput(true);
                                                                  OnTechnologyUpgrade();
                                                              }});
}

void TechnologyItem::OnTechnologyUpgrade() {
    const Ptr<TechnologyData> data = Data();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!data || !technology)
        return;
    // The buttons were held while the answer was awaited.
    UpdateUpgradeButtons();
    const int32_t level = data->Value;
    const TechnologyProgressPoint* point = technology->GetPoint(*data->Config, level);
    const Ptr<AbilityConfig> ability = point ? point->Ability.Load() : nullptr;
    // Level 0 has no cell of its own: -1 % 5 is -1, which as an unsigned index would lie far
    // outside the list.
    if (!_technologyLevels.empty() && level >= 1) {
        // Finds the place of the level within its page. With 5 cells, level 7 gives 6 % 5 = 1, the
        // second cell, which shows 7 on a page that starts at 6.
        const size_t index = static_cast<size_t>((level - 1) % static_cast<int32_t>(_technologyLevels.size()));
        _technologyLevels[index]->PlayUpgradeAnimation(ability != nullptr);
    }
    if (_upgradeAnimation)
        _upgradeAnimation->Play();
    // The animations run for a simple level too; the reward window is for levels that bring an
    // ability.
    if (!ability)
        return;
    CommonRewardsContainer rewards;
    auto entry = Make<MultiRewardPopupItemData>();
    entry->Title = MechanicConfigBase::Current().DefaultTitle;
    entry->LabAbilityRewards.push_back(ability);
    rewards.Add(UIPrefabConfig::Instance()->MultiRewardsItem.Id(), std::move(entry));
    rewards.ShowRewards();
}

void TechnologyItem::OnStatsClick() {
    Laboratory::OpenInShell(UIPrefabConfig::Instance()->InspectionStatsHelpPopup.Id(), nullptr, false);
}
} // namespace corvane
