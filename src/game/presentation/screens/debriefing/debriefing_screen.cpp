/*
 * Fills the lobby screen of a finished flight from the window data handed over at opening.
 * OnCreate puts the shared blocks under their groups, BeforeOpen fills them for one opening, and
 * AfterClose clears the rewards and gives back the platform hold. On a fresh opening control
 * passes through callbacks: the card popup, then the header clip, then the reward animation. A
 * screen that returns from the stack skips the popup and the clip. DebriefingWindow lets the base
 * do all this first and then adds the icon and subtitle of the point's mode.
 */
#include "game/presentation/screens/debriefing/debriefing_screen.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/gear/gear_score_config.h"
#include "game/model/economy/gear/gear_score_helper.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/coop/add_friend_content.h"
#include "game/presentation/screens/debriefing/debriefing_blocks.h"
#include "game/presentation/screens/debriefing/debriefing_presenter.h"
#include "game/presentation/screens/debriefing/rewards_content.h"

#include <algorithm>

namespace corvane {
namespace {

// DebriefingScreen is absent here because its Header() is pure virtual, so it can only exist as
// part of a derived screen.
const Registered<DebriefingWindow, VictoryStarsStateMachineBehaviour> registered;

} // namespace

void DebriefingScreen::Describe(Fields<DebriefingScreen>& f) {
    f.Base<ScreenBehaviour>();
    f("_enemyGroup", &DebriefingScreen::_enemyGroup);
    f("_companionGroup", &DebriefingScreen::_companionGroup);
    f("_rewardsGroup", &DebriefingScreen::_rewardsGroup);
    f("_restartButton", &DebriefingScreen::_restartButton);
    f("_revengeMessageKey", &DebriefingScreen::_revengeMessageKey);
    f("_enemySubTitleFormat", &DebriefingScreen::_enemySubTitleFormat);
    f("_scoreMessageKey", &DebriefingScreen::_scoreMessageKey);
    f("_scoreNotChangedKey", &DebriefingScreen::_scoreNotChangedKey);
    f.Method("OnButtonToMapClick", &DebriefingScreen::OnButtonToMapClick);
    f.Method("OnButtonRestartClick", &DebriefingScreen::OnButtonRestartClick);
}

void DebriefingScreen::OnCreate() {
    ScreenBehaviour::OnCreate();
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    // A layout may leave out any of the three groups. The block pointer then stays null, as it
    // does when the shared template is missing, so later code tests the block as well as the
    // group.
    if (_enemyGroup)
        _enemyContent = SpawnDebriefingBlock<EnemyContent>(prefabs->DebriefingEnemy, _enemyGroup);
    if (_companionGroup)
        _companionContent = SpawnDebriefingBlock<AddFriendContent>(prefabs->BriefingUserInfo, _companionGroup);
    if (_rewardsGroup)
        _rewardsContent = SpawnDebriefingBlock<RewardsContent>(prefabs->DebriefingRewards, _rewardsGroup);
}

Ptr<GameplayCompleteHolder> DebriefingScreen::Complete() const {
    const Ptr<LevelRewardWindowData> data = GetData<LevelRewardWindowData>();
    return data ? data->Complete : nullptr;
}

// Gives null when the window has no data, no holder or no mission in the holder, so callers need
// just one test.
Ptr<IMissionResult> DebriefingScreen::Result() const {
    const Ptr<GameplayCompleteHolder> complete = Complete();
    return complete ? complete->Mission() : nullptr;
}

void DebriefingScreen::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // The hold is taken before the result is checked, and the flag remembers it. AfterClose
    // therefore releases it even when the opening stops at the error below, and releases nothing
    // when no manager was found here.
    if (const Ref<IPlatformManager> platforms = AppController::Platform()) {
        platforms->WaitLockRecyclePlatform(true);
        _holdingPlatforms = true;
    }
    const Ptr<GameplayCompleteHolder> complete = Complete();
    const Ptr<IMissionResult> result = Result();
    if (!complete || !result) {
        Log::Error("The debriefing opened without a finished flight.");
        return;
    }
    const Ptr<ModePointData> point = result->Point();
    const Ptr<ShipPreset> preset = result->LocalShip();
    // Both the preset and its ship may be null; the header then receives a null ship.
    const Ptr<ShipConfig> ship = preset && preset->Ship() ? preset->Ship()->Config : nullptr;
    // Must come before ShowHeader, because the header picks its clip by the outcome stored here.
    Header().Init(result->IsVictory(), ship, point, result->Complexity());
    // Has to run before ShowHeader too: it creates the slots, still transparent, that the header's
    // callback later reveals.
    if (_rewardsContent)
        _rewardsContent->Init(complete->Rewards());

    // ShowCards calls back at once when no card was won, so the header may start within this call.
    // Everything it uses has to be set up above this point.
    if (WindowData() && WindowData()->FromStack)
        ShowHeader(true);
    else
        ShowCards(complete->Rewards(), {this, [this] { ShowHeader(false); }});

    if (_restartButton) {
        const bool carrier = point && point->Config() && point->Config()->PointType == ModePointType::Carrier;
        // An example: a challenge point with ChallengeLeft() at 0 counts as spent and hides the
        // restart button, while 1 left keeps it for a master who lost. For a point that is no
        // challenge the number is not looked at.
        const bool spent = point && point->HasMode() && point->IsChallenge() && point->ChallengeLeft() <= 0;
        _restartButton->SetActive(result->Master() && !result->IsVictory() && point && !carrier && !spent);
    }
    // The group is switched on each opening, both ways, so a flight without an enemy hides it.
    // ShowEnemy reads the enemy without a test and relies on this check.
    if (_enemyGroup) {
        const bool enemy = result->Enemy() != nullptr;
        _enemyGroup->SetActive(enemy);
        if (enemy && _enemyContent)
            ShowEnemy(*result);
    }
    // The partner's card follows the same pattern. A result without remote slots passes an empty
    // ShipSlots instead.
    if (_companionGroup) {
        const bool partner = result->RemoteUserInfo() != nullptr;
        _companionGroup->SetActive(partner);
        if (partner && _companionContent)
            _companionContent->Init(result->RemoteUserInfo().Get(), result->RemoteShip(),
                                    result->RemoteSlots().value_or(ShipSlots{}));
    }
}

// The rewards wait for the header's callback, and the same instant flag reaches both, so they
// either both animate or both appear finished.
void DebriefingScreen::ShowHeader(bool instant) {
    Header().Show(*this, instant, {this, [this, instant] {
                                       if (_rewardsContent)
                                           _rewardsContent->Animate(instant);
                                   }});
}

// The caller guarantees that the result has an enemy and that _enemyContent exists. The rest may
// be missing: each of the other sources is tested before use.
void DebriefingScreen::ShowEnemy(const IMissionResult& result) {
    const Ptr<IUserInfo> enemy = result.Enemy();
    _enemyContent->SetUser(enemy->Nickname(), enemy->Avatar(), enemy->Country());
    _enemyContent->HideViewButton();
    _enemyContent->SetVisiblePlatformLevels(false);
    // Platform entries without a value are dropped and the others keep their order. With no
    // platform data at all the list is empty, and the stages are still set from it.
    std::vector<PlatformInfo> platforms;
    if (result.PlatformData())
        for (const std::optional<PlatformInfo>& platform : *result.PlatformData())
            if (platform)
                platforms.push_back(*platform);
    _enemyContent->ShowCompletedStages(platforms);

    const Ptr<ModePointData> point = result.Point();
    const Ptr<ModeConfig> mode = point && point->HasMode() ? point->Mode().Config() : nullptr;
    const Ref<IPlayerManager> player = AppController::Player();
    const int32_t rating = player ? player->CarrierRating() : 0;
    // The first matching case wins. A player who is not the master sees neither score nor message,
    // a revenge mode shows its message whatever the rating did, and an equal rating gets the text
    // for no change. Only then is a score shown.
    if (!result.Master()) {
        _enemyContent->HideScore();
        _enemyContent->HideMessage();
    } else if (mode && mode->GameplayType == ModeGameplayType::Revenge) {
        _enemyContent->HideScore();
        _enemyContent->ShowMessage(LocalizedOrKey(_revengeMessageKey));
    } else if (rating == result.LastCarrierRating()) {
        _enemyContent->HideScore();
        _enemyContent->ShowMessage(LocalizedOrKey(_scoreNotChangedKey));
    } else {
        const CarrierMechanicsConfig* carrier = CarrierMechanicsConfig::Instance().Get();
        // The score is the signed difference: a rating of 1185 after a last rating of 1200 passes
        // -15.
        _enemyContent->ShowScore(LocalizedOrKey(_scoreMessageKey),
                                 carrier ? carrier->RatingIcon.Id() : AssetId<Sprite>{}, 0,
                                 rating - result.LastCarrierRating(), 0);
        _enemyContent->HideMessage();
    }
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipPreset>& own = ships ? ships->Preset() : nullptr;
    // Without an own preset the gear score counts as 0, and the complexity is still worked out
    // from it.
    const float gear = own ? static_cast<float>(GearScoreHelper::GetPlayerShipGearScore(*own)) : 0.0f;
    const std::optional<CarrierDescriptor>& descriptor = result.Carrier();
    // The descriptor is optional, so it goes in as a pointer that is null when the result has
    // none.
    const PvPComplexity complexity = GearScoreHelper::GetCarrierComplexity(gear, descriptor ? &*descriptor : nullptr);
    // The format receives the colour as hex digits first and the localized title second. When the
    // complexity has no info, the subtitle keeps what it had.
    if (const PvPComplexityInfo* info = GearScoreHelper::GetComplexityInfo(complexity))
        _enemyContent->ShowEnemySubTitle(
            Localized(_enemySubTitleFormat, ColorUtility::ToRGBHex(info->Color), LocalizedOrKey(info->Title)));
    _enemyContent->HideEnemyScore();
}

// A reward counts as a card only if it is an item reward with a valid id whose config loads as a
// CardItemConfig. The others are left to the rewards block, which gets the full list separately.
void DebriefingScreen::ShowCards(const std::vector<Ptr<RewardResultBase>>& rewards, Action callback) {
    std::vector<Ptr<RewardResultBase>> cards;
    for (const Ptr<RewardResultBase>& reward : rewards)
        if (const Ptr<RewardResultItem> item = reward.As<RewardResultItem>())
            if (item->Item.Valid() && ResourceSystem::Load<ItemConfig>(item->Item.Id).As<CardItemConfig>())
                cards.push_back(reward);
    // With no cards there is no popup to wait for, so the callback runs before this method
    // returns. Leaving it out would keep the header and the rewards from ever starting.
    if (cards.empty()) {
        if (callback)
            callback();
        return;
    }
    CommonRewardsContainer container;
    container.AddRewardView<ICardRewardView>(UIPrefabConfig::Instance()->CardRewardsItem.Id(),
                                             Make<CardRewardPresenter>(std::move(cards)));
    container.ShowRewards(std::move(callback), false);
}

void DebriefingScreen::OnButtonToMapClick() {
    ActionClose();
}

void DebriefingScreen::OnButtonRestartClick() {
    const Ptr<IMissionResult> result = Result();
    const Ptr<ModePointData> point = result ? result->Point() : nullptr;
    // The click checks the result again instead of relying on the button being hidden. If any
    // condition fails, it closes the screen just as the map button does.
    if (!result || !result->Master() || result->IsVictory() || !point || !point->HasMode()) {
        ActionClose();
        return;
    }
    point->OpenBriefing(MissionComplexity::None, false);
}

void DebriefingScreen::AfterClose() {
    // Returns the slots and drops the currency amounts still held back, so the next opening starts
    // with an empty block.
    if (_rewardsContent)
        _rewardsContent->Clear();
    // The exchange clears the flag while reading it, so a second close does not release the hold
    // twice. The optional lookup allows for a manager that is already gone.
    if (std::exchange(_holdingPlatforms, false))
        if (const Ref<IPlatformManager> platforms = AppContainerHolder::GetOptional<IPlatformManager>())
            platforms->WaitLockRecyclePlatform(false);
    ScreenBehaviour::AfterClose();
}

void DebriefingWindow::HeaderGroup::Describe(Fields<HeaderGroup>& f) {
    f("_title", &HeaderGroup::_title);
    f("_subTitle", &HeaderGroup::_subTitle);
    f("_icon", &HeaderGroup::_icon);
    f("_animation", &HeaderGroup::_animation);
    f("_victoryClip", &HeaderGroup::_victoryClip);
    f("_defeatClip", &HeaderGroup::_defeatClip);
    f("_victoryKey", &HeaderGroup::_victoryKey);
    f("_defeatKey", &HeaderGroup::_defeatKey);
    f("_victoryObjects", &HeaderGroup::_victoryObjects);
    f("_defeatObjects", &HeaderGroup::_defeatObjects);
}

// Uses only the outcome; the ship, the point and the complexity are ignored here.
// DebriefingWindow::BeforeOpen sets the icon and the subtitle itself, after the base has called
// this.
void DebriefingWindow::HeaderGroup::Init(bool victory, const Ptr<ShipConfig>&, const Ptr<ModePointData>&,
                                         MissionComplexity) {
    _victory = victory;
    if (_title)
        _title->SetText(LocalizedOrKey(victory ? _victoryKey : _defeatKey));
    // Both lists are set on each call, one to the outcome and the other to its opposite, so
    // objects left over from an earlier opening cannot show beside the current ones.
    for (const Ref<SceneObject>& object : _victoryObjects)
        Extensions::Show(object, victory);
    for (const Ref<SceneObject>& object : _defeatObjects)
        Extensions::Show(object, !victory);
}

void DebriefingWindow::HeaderGroup::Show(Component& behaviour, bool instant, Action callback) {
    const Ptr<AnimationClip>& clip = _victory ? _victoryClip : _defeatClip;
    // A missing player or clip is treated like an instant showing. The callback must still run,
    // because it is what reveals the reward slots.
    if (instant || !_animation || !clip) {
        if (callback)
            callback();
        return;
    }
    behaviour.StartRoutine(Play(_animation, clip, std::move(callback)));
}

// The arguments are taken by value because the routine outlives the call to Show: its frame keeps
// its own copies while it waits for the clip to end.
Routine DebriefingWindow::HeaderGroup::Play(Ref<AnimationPlayer> animation, Ptr<AnimationClip> clip, Action callback) {
    animation->Play(clip);
    co_yield Make<WaitForAnimationEnd>(animation);
    if (callback)
        callback();
}

// An invalid id leaves the present sprite in place instead of clearing it.
void DebriefingWindow::HeaderGroup::SetIcon(AssetId<Sprite> icon) {
    if (_icon && icon.Valid())
        _icon->SetSprite(corvane::Load(icon));
}

void DebriefingWindow::HeaderGroup::ShowSubTitle(std::string_view text) {
    if (!_subTitle)
        return;
    // Empty text hides the whole node, and the next text that is not empty turns it on again.
    _subTitle->Node().SetActive(!text.empty());
    if (!text.empty())
        _subTitle->SetText(text);
}

void DebriefingWindow::Describe(Fields<DebriefingWindow>& f) {
    f.Base<DebriefingScreen>();
    f("_header", &DebriefingWindow::_header);
    f("_subTitleFormat", &DebriefingWindow::_subTitleFormat);
    f("_uniEventSubTitleFormat", &DebriefingWindow::_uniEventSubTitleFormat);
}

void DebriefingWindow::BeforeOpen() {
    DebriefingScreen::BeforeOpen();
    const Ptr<IMissionResult> result = Result();
    const Ptr<ModePointData> point = result ? result->Point() : nullptr;
    // Mode() is read only after HasMode(). Without a point or a mode, the icon and subtitle stay
    // as they are.
    if (!point || !point->HasMode())
        return;
    const Ptr<ModeConfig> mode = point->Mode().Config();
    // Coop and challenge modes take the icon and title of Hard, whatever complexity the result
    // reports: a coop flight reported as None is still shown as Hard.
    const bool hard =
        mode && (mode->CoopType == ModeCoopType::Coop || mode->GameplayType == ModeGameplayType::Challenge);
    const MissionComplexity complexity = hard ? MissionComplexity::Hard : result->Complexity();
    const Ptr<ComplexityInfo> info = MechanicConfig::GetComplexityInfo(complexity);
    // The mode's own icon comes first, then the one of the complexity. If neither exists, the
    // invalid id makes SetIcon do nothing.
    _header.SetIcon(mode && mode->DebriefingIcon.Id().Valid() ? mode->DebriefingIcon.Id()
                                                              : (info ? info->Icon.Id() : AssetId<Sprite>{}));
    const std::string& title = point->Config()->Title;
    // The cast gives null for a mode that is not a universal event, which then falls through to
    // the plain subtitles.
    if (const auto* event = dynamic_cast<const IUniversalEventModeData*>(&point->Mode())) {
        // Without a modifier of its own the point names none.
        const Ptr<ComplexityModifierBaseConfig> modifier = event->GetModifier(point->Number());
        const std::string modifierTitle = modifier ? LocalizedOrKey(modifier->Title) : std::string();
        // Formats twice: the modifier's title goes into the point's title, and that result goes
        // into the event format.
        _header.ShowSubTitle(Localized(_uniEventSubTitleFormat, Localized(title, modifierTitle)));
    } else if (title.empty()) {
        // A point without a title key hides the subtitle, rather than showing a format filled with
        // nothing.
        _header.ShowSubTitle({});
    } else {
        _header.ShowSubTitle(Localized(_subTitleFormat, point->Title(), info ? LocalizedOrKey(info->Title) : ""));
    }
}

} // namespace corvane
