/*
 * Drives the profile screen, which shows one of three tabs at a time. Opening a tab destroys the
 * one before it and makes a new one from its template under MainContent, so nothing a tab holds
 * outlives a switch. The character tab sends changes of avatar, flag and name through popups or an
 * input dialog, and redraws from the player manager when a result comes back. The power tab adds
 * up stats and lists abilities; the statistic tab spawns its lines and brings them in one after
 * another on timers.
 */
#include "game/presentation/screens/profile/profile_screen.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/input_dialog.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/economy/counters/counter_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/screens/inspection/info_ability_container.h"
#include "game/presentation/screens/inspection/info_blocks.h"
#include "game/presentation/screens/profile/profile_popups.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {

// Each Required field is used without a check in UpdateCharacterInfo or ShowNickname, while the
// league fields are tested there and may stay unset.
void ProfileCharacter::Describe(Fields<ProfileCharacter>& f) {
    f("AvatarIcon", &ProfileCharacter::AvatarIcon).Required();
    f("FlagIcon", &ProfileCharacter::FlagIcon).Required();
    f("NickLabel", &ProfileCharacter::NickLabel).Required();
    f("RatingLabel", &ProfileCharacter::_ratingLabel).Required();
    f("LeaguePanel", &ProfileCharacter::_leaguePanel);
    f("LeagueName", &ProfileCharacter::_leagueName);
    f("BtnChangeAvatar", &ProfileCharacter::BtnChangeAvatar).Required();
    f("BtnChangeName", &ProfileCharacter::BtnChangeName).Required();
    f("NotDefinedString", &ProfileCharacter::NotDefinedString);
    f.Method("OnChangeAvatarClicked", &ProfileCharacter::OnChangeAvatarClicked);
    f.Method("OnChangeFlagClicked", &ProfileCharacter::OnChangeFlagClicked);
    f.Method("OnChangeNameClicked", &ProfileCharacter::OnChangeNameClicked);
    f.Method("OnStatHelpClicked", &ProfileCharacter::OnStatHelpClicked);
}

// No field is Required: the container is tested before use and ShowWhole passes over a missing
// label, so a template may leave out any of the stats.
void ProfilePower::Describe(Fields<ProfilePower>& f) {
    f("AbilityContainer", &ProfilePower::AbilityContainer);
    f("StatCoins", &ProfilePower::StatCoins);
    f("StatDamage", &ProfilePower::StatDamage);
    f("StatHitpoint", &ProfilePower::StatHitpoint);
    f("StatRage", &ProfilePower::StatRage);
    f("StatSDamage", &ProfilePower::StatSDamage);
    f("StatSFireRate", &ProfilePower::StatSFireRate);
}

void ProfileStatistic::Describe(Fields<ProfileStatistic>& f) {
    f("StatsContainer", &ProfileStatistic::StatsContainer).Required();
    f("StatItemSound", &ProfileStatistic::StatItemSound);
    f("StatPlanesIcon", &ProfileStatistic::StatPlanesIcon);
    f("StatBrobotsIcon", &ProfileStatistic::StatBrobotsIcon);
    f("StatStarsIcon", &ProfileStatistic::StatStarsIcon);
    f("StatStars2Icon", &ProfileStatistic::StatStars2Icon);
    f("StatStars3Icon", &ProfileStatistic::StatStars3Icon);
    f("StatDistanceIcon", &ProfileStatistic::StatDistanceIcon);
    f("StatPlanesNameString", &ProfileStatistic::StatPlanesNameString);
    f("StatBrobotsNameString", &ProfileStatistic::StatBrobotsNameString);
    f("StatStarsNameString", &ProfileStatistic::StatStarsNameString);
    f("StatStars2NameString", &ProfileStatistic::StatStars2NameString);
    f("StatStars3NameString", &ProfileStatistic::StatStars3NameString);
    f("StatDistanceNameString", &ProfileStatistic::StatDistanceNameString);
    f("StatDistancePostfixString", &ProfileStatistic::StatDistancePostfixString);
}

void Profile::Describe(Fields<Profile>& f) {
    f.Base<ScreenBehaviour>();
    f("MainContent", &Profile::MainContent).Required();
    f("Navigation", &Profile::Navigation).Required();
    f.Method("OpenCharacter", &Profile::OpenCharacter);
    f.Method("OpenPower", &Profile::OpenPower);
    f.Method("OpenStatistic", &Profile::OpenStatistic);
    f.Method("OnBackClicked", &Profile::OnBackClicked);
    f.Method("OnBackKeyPressed", &Profile::OnBackKeyPressed);
}

const Registered<ProfileCharacter> registeredProfileCharacter;
const Registered<ProfilePower> registeredProfilePower;
const Registered<ProfileStatistic> registeredProfileStatistic;
const Registered<Profile> registeredProfile;

namespace {

const UIPrefabConfig& ProfilePrefabs() {
    return *UIPrefabConfig::Instance();
}

// What opens is the shared Popup window; the content's id and data ride inside the window's own
// data, and the content fetches them with GetData. The link and the data must therefore belong to
// the same content class.
void OpenProfilePopup(const SceneObjectLinkSafe& content, Ptr<PopupContentData> data) {
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content.Id(), std::move(data)), false,
                                        false);
}

} // namespace

// The character tab.

void ProfileCharacter::UpdateCharacterInfo() {
    const Ref<IPlayerManager> player = AppController::Player();
    if (!player)
        return;
    // An avatar without an icon link leaves the picture already shown; the flag below does the
    // same.
    if (const SpriteLink avatar = player->Avatar().Icon())
        AvatarIcon->SetSprite(avatar.Config());
    if (const SpriteLink flag = player->Country().Icon())
        FlagIcon->SetSprite(flag.Config());
    BtnChangeName->SetEnabledVisual(true, true, true);
    BtnChangeAvatar->SetEnabledVisual(true, true, true);
    _ratingLabel->SetText(std::to_string(player->CarrierRating()));
    const Ptr<TournamentLeagueConfig> league = player->TournamentLeague().Load();
    // The panel is switched both ways, since a later redraw may find a league where there was
    // none, or the reverse.
    if (const Ref<SceneObject> panel = _leaguePanel.Panel())
        panel->SetActive(league != nullptr);
    if (league) {
        // A league without its picture shows its name alone.
        if (const Ref<Image>& icon = _leaguePanel.Content()) {
            const Ptr<Sprite> sprite = league->Icon ? league->Icon.Config() : nullptr;
            icon->Node().SetActive(sprite != nullptr);
            if (sprite)
                icon->SetSprite(sprite);
        }
        if (_leagueName)
            _leagueName->SetText(Localized(league->FullName));
    }
    ShowNickname();
}

// Runs at the end of UpdateCharacterInfo, and by itself after an accepted rename. No player and an
// empty nickname both give the NotDefinedString text.
void ProfileCharacter::ShowNickname() {
    const Ref<IPlayerManager> player = AppController::Player();
    const std::string nickname = player ? player->Nickname() : std::string();
    NickLabel->SetText(nickname.empty() ? Localized(NotDefinedString) : nickname);
}

void ProfileCharacter::OnChangeAvatarClicked() {
    auto data = Make<ProfileChangeAvatar::Data>();
    data->ResultCallback = {this, &ProfileCharacter::AvatarChangeCallback};
    OpenProfilePopup(ProfileChangeAvatar::Prefab(), data);
}

void ProfileCharacter::OnChangeFlagClicked() {
    auto data = Make<ProfileChangeFlag::Data>();
    data->ResultCallback = {this, &ProfileCharacter::FlagChangeCallback};
    const Ref<IPlayerManager> player = AppController::Player();
    data->CurrentId = player ? player->Country().Id : 0;
    OpenProfilePopup(ProfileChangeFlag::Prefab(), data);
}

// Can run twice for one choice: with true as soon as the tap is applied, then with false if the
// server refuses. The redraw follows both times and reads the avatar back from the player manager.
void ProfileCharacter::AvatarChangeCallback(bool result) {
    if (!result)
        WarningWindow::Show(Localized("profile_avatar_refused"), true);
    UpdateCharacterInfo();
}

void ProfileCharacter::FlagChangeCallback(bool result) {
    if (!result)
        WarningWindow::Show(Localized("profile_flag_refused"), true);
    UpdateCharacterInfo();
}

void ProfileCharacter::OnStatHelpClicked() {
    OpenStatsHelp();
}

void ProfileCharacter::OnChangeNameClicked() {
    const Ref<IPlayerManager> player = AppController::Player();
    _nameDialog = InputDialog::Open(player ? player->Nickname() : std::string(),
                                    {this, &ProfileCharacter::OnNameEntered}, "profile_change_name");
}

// The control character test reads each char as unsigned. In UTF-8 the letter é begins with the
// byte 0xC3, which a signed char holds as -61; compared like that it would be below 0x20, and a
// name with such a letter would be refused.
void ProfileCharacter::OnNameEntered(std::optional<std::string> text) {
    const Ref<IPlayerManager> player = AppController::Player();
    // A cancelled dialog, an empty name or the same one sends nothing.
    if (!player || !text || text->empty() || *text == player->Nickname())
        return;
    // A name with control characters is refused as it is, rather than sent with them taken out.
    if (std::ranges::any_of(*text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return WarningWindow::Show(Localized("this_nickname_is_unavailable"), true);
    // The label changes only on acceptance, so a refusal has nothing to undo. ShowNickname then
    // takes the name from the player manager, not from the typed text.
    player->SetNickname(*text, {this, [this](bool accepted) {
                                    if (!accepted)
                                        return WarningWindow::Show(Localized("this_nickname_is_unavailable"), true);
                                    ShowNickname();
                                }});
}

// The power tab.

namespace {

// The abilities that an item's rank makes available; a rank without its record adds none.
void AddRankAbilities(std::vector<Ptr<AbilityConfig>>& into, const ItemConfig* config, Rank rank) {
    // Found abilities are appended, so the order of the calls is the order of the list. A missing
    // config counts like a missing record, and a link that does not load is left out.
    const Ptr<ItemRankInfo> info = config ? config->GetRankInfo(rank) : nullptr;
    if (!info)
        return;
    for (const AbilityConfigLink& link : info->AvailableAbilities())
        if (Ptr<AbilityConfig> ability = link.Load())
            into.push_back(std::move(ability));
}

// The cast drops the fraction: 1249.9 shows as 1249, not 1250.
void ShowWhole(const Ref<Label>& label, float value) {
    if (label)
        label->SetText(StringUtils::Int2StrSpaced(static_cast<int64_t>(value)));
}

} // namespace

void ProfilePower::OnEnable() {
    UpdateAbilities();
    UpdateStats();
}

void ProfilePower::OnDisable() {
    if (AbilityContainer)
        AbilityContainer->ResetData();
}

// The ship's own, then those of the drones in their slots, then the technologies'; duplicates stay.
void ProfilePower::UpdateAbilities() {
    if (!AbilityContainer)
        return;
    std::vector<Ptr<AbilityConfig>> abilities;
    if (const Ref<IShipManager> ships = AppController::Ship()) {
        if (const Ptr<ShipData>& ship = ships->PlayerShip())
            AddRankAbilities(abilities, ship->Config.Get(), ship->Rank());
        // A slot may be empty, and items in slots of another type than Mate add nothing to this
        // list.
        for (const Ptr<SlotData>& slot : ships->Slots())
            if (slot && slot->Item && slot->Config.Type == ItemSlotType::Mate)
                AddRankAbilities(abilities, slot->Item->Config.Get(), slot->Item->Rank);
    }
    // The abilities are moved out of the returned list, which requires that GetAvailableAbilities
    // hands over a list other than the technology's own.
    if (const Ref<ITechnologyManager> technologies = AppController::Technology())
        for (const Ptr<TechnologyData>& technology : technologies->Technologies())
            if (technology)
                for (Ptr<AbilityConfig>& ability : technology->GetAvailableAbilities())
                    abilities.push_back(std::move(ability));
    AbilityContainer->SetData(abilities);
}

// The stats as the hangar shows them: each part rounded to the player's scale, summed, the abilities' relative part
// applied and their absolute part added, each label the whole number of its field.
void ProfilePower::UpdateStats() {
    // With no manager, ship or preset the labels keep the text they have.
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> ship = ships ? ships->PlayerShip() : nullptr;
    const Ptr<ShipPreset> preset = ships ? ships->Preset() : nullptr;
    if (!ship || !preset)
        return;
    // Each part is wrapped before the sum, which can differ from wrapping the total. If the scale
    // rounded to whole numbers, 10.4 and 10.4 would give 10 + 10 = 20, whereas their total of 20.8
    // would give 21.
    const auto wrap = [](const SecureParamValues& values) { return CommonUtility::WrapParamValues(values, false); };
    const SecureParamValues sum = wrap(ship->BaseValues()) + wrap(preset->ItemValues()) + wrap(preset->MateValues()) +
                                  wrap(preset->TechnologyValues());
    const ParamValuesCombiner combiner(preset->AllAbilityStats());
    // For one field with a sum of 1000, a relative part of 0.2 and an absolute part of 50, the
    // result is 1000 * (1 + 0.2) + 50 = 1250. Adding the absolute part last keeps the relative one
    // from raising it; the other order would give 1260. It is wrapped to match the scale of the
    // sum, while the relative part is a ratio and is not.
    const SecureParamValues result = sum * (SecureParamValues::One + combiner.Multiply()) + wrap(combiner.Additional());
    ShowWhole(StatDamage, result.DamageMultiplier);
    ShowWhole(StatHitpoint, result.Hitpoints);
    ShowWhole(StatSDamage, result.SpecialDamageMultiplier);
    ShowWhole(StatSFireRate, result.SpecialFireRateMultiplier);
    ShowWhole(StatRage, result.RageMultiplier);
    ShowWhole(StatCoins, result.CoinsMultiplier);
}

// The statistic tab.

void ProfileStatistic::OnEnable() {
    const CounterManagerConfig& counters = *CounterManagerConfig::Instance();
    const Ref<IModeManager> modes = AppController::Mode();
    // A missing mode manager and a missing chapter both count as 0 of 0 stars, so the line still
    // appears.
    const auto chapter = [&](int32_t number) {
        const Ptr<ChapterData> data = modes ? modes->GetChapter(number) : nullptr;
        return data ? std::pair{data->Stars(), data->MaxStars()} : std::pair{0, 0};
    };
    const auto [stars1, max1] = chapter(1);
    const auto [stars2, max2] = chapter(2);
    const auto [stars3, max3] = chapter(3);
    // The order here is the order in which the lines are made and appear. The distance passes 0
    // where the others pass a maximum, and is the only line with a postfix.
    _stats = {
        {0, StatPlanesNameString, counters.ShipOwnedCount(), counters.ShipOwnedMax(), StatPlanesIcon, ""},
        {1, StatBrobotsNameString, counters.MateOwnedCount(), counters.MateOwnedMax(), StatBrobotsIcon, ""},
        {2, StatStarsNameString, stars1, max1, StatStarsIcon, ""},
        {3, StatStars2NameString, stars2, max2, StatStars2Icon, ""},
        {4, StatStars3NameString, stars3, max3, StatStars3Icon, ""},
        {5, StatDistanceNameString, counters.Distance(), 0, StatDistanceIcon, StatDistancePostfixString},
    };
    _prefabStatItem = ProfilePrefabs().ProfileStatItem;
    UpdateStatistics();
}

// Adds lines and does not remove earlier ones: ClearStats has to run between two calls, or each
// figure would stand there twice.
void ProfileStatistic::UpdateStatistics() {
    if (_stats.empty())
        return;
    for (const ProfileStatData& data : _stats)
        AddStatElement(data);
    for (size_t i = 0; i < _statContainerItems.size(); ++i) {
        const Ref<UIProfileStatItem> line = _statContainerItems[i];
        _timers.push_back(ObservableUtils::TimerMs(
            static_cast<int>(i) * LineStepMs, {this, [this, line] {
                                                   if (StatItemSound)
                                                       if (const Ref<ISoundManager> sounds = AppController::Sound())
                                                           sounds->Execute(StatItemSound.Config().Get(),
                                                                           Ref<Object>(this));
                                                   if (line)
                                                       line->SetAnimation();
                                               }}));
    }
}

void ProfileStatistic::AddStatElement(const ProfileStatData& data) {
    const Ref<SceneObject> prefab = _prefabStatItem.Id().Valid() ? _prefabStatItem.Config() : nullptr;
    if (!prefab)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent(&StatsContainer->Node());
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
    const Ref<UIProfileStatItem> line = spawned ? spawned->GetComponent<UIProfileStatItem>() : nullptr;
    // Without the component the object could not be tracked in _statContainerItems, and ClearStats
    // would not give it back later.
    if (!line) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    line->SetData(data);
    // The line stays active but unseen until its timer calls SetAnimation. A pooled line may come
    // back opaque, so this is set on each use.
    if (line->CanvGroup)
        line->CanvGroup->Alpha = 0;
    _statContainerItems.push_back(line);
}

void ProfileStatistic::ClearStats() {
    // The timers go first: one that fired later would animate a line that the pool may have given
    // to another user.
    ObservableUtils::ReleaseTokens(_timers);
    for (const Ref<UIProfileStatItem>& line : _statContainerItems)
        if (line)
            DestroyOrMoveToPool(Ref<SceneObject>(&line->Node()));
    _statContainerItems.clear();
}

// The screen.

const SceneObjectLinkSafe& Profile::Prefab() {
    return ProfilePrefabs().Profile;
}

void Profile::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    const UIPrefabConfig& prefabs = ProfilePrefabs();
    // The templates are loaded before OpenCharacter, which needs the first of them. An unset link
    // becomes null, and ShowTab then leaves the tab area empty.
    _profileCharacterPrefab = prefabs.ProfileCharacter.Id().Valid() ? prefabs.ProfileCharacter.Config() : nullptr;
    _profilePowerPrefab = prefabs.ProfilePower.Id().Valid() ? prefabs.ProfilePower.Config() : nullptr;
    _profileStatisticPrefab = prefabs.ProfileStatistic.Id().Valid() ? prefabs.ProfileStatistic.Config() : nullptr;
    Navigation->Select("Character", true);
    OpenCharacter();
}

// Clearing the reference makes a second call in a row do nothing. Tabs come from Instantiate and
// not from the pool, so they are destroyed outright.
void Profile::DestroyTab() {
    if (_currentTab)
        _currentTab->Destroy();
    _currentTab = nullptr;
}

// The old tab goes even when the new template is null; otherwise it would stay on screen under
// another tab's navigation entry.
void Profile::ShowTab(const Ref<SceneObject>& prefab) {
    DestroyTab();
    if (prefab)
        _currentTab = Instantiate(prefab, Ref<SceneObject>(&MainContent->Node()));
}

// Selects the entry itself because the tab is also opened from code, as BeforeOpen does, and not
// just from the navigation.
void Profile::OpenCharacter() {
    Navigation->Select("Character", true);
    ShowTab(_profileCharacterPrefab);
}

// Without a power template configured the tab shows nothing.
void Profile::OpenPower() {
    Navigation->Select("Power", true);
    ShowTab(_profilePowerPrefab);
}

// Opening the tab again while it is shown makes a new one too, whose OnEnable reads the counters
// again and replays the lines.
void Profile::OpenStatistic() {
    Navigation->Select("Statistic", true);
    ShowTab(_profileStatisticPrefab);
}

void Profile::AfterClose() {
    ScreenBehaviour::AfterClose();
    DestroyTab();
}

} // namespace corvane
