/*
 * Runs two animated reward popup entries: one elite item with its model, figures and abilities,
 * and a double showing of rewards in two sets of slots. For the item, SetData fills the parts and
 * ends by starting a tween sequence, which NextStep can complete and Release kills. For the double
 * entry, SetData only builds transparent slots, and StartStep then starts a routine that reveals
 * them one by one and raises _finished at its end. Lines and slots may come from a pool, so
 * Release hands them back.
 */
#include "game/presentation/kit/rewards/item_reward_popup_item.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"

namespace corvane {
namespace {

const Registered<ItemRewardPopupItem> registeredItem;
const Registered<DoubleRewardPopupItem> registeredDouble;

using Extensions::Show;

template <class T>
void SetAlpha(const Ref<T>& target, float alpha) {
    if (target)
        target->Alpha = alpha;
}

// The scope object ties the sound to its owner: ItemRewardPopupItem::Release passes the same
// object to Stop.
void Play(const SoundEventsChainLink& sound, Object* scope) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(scope));
}

} // namespace

void ItemRewardPopupItem::Describe(Fields<ItemRewardPopupItem>& f) {
    f("_title", &ItemRewardPopupItem::_title);
    f("_name", &ItemRewardPopupItem::_name);
    f("_sound", &ItemRewardPopupItem::_sound);
    f("_ui3DController", &ItemRewardPopupItem::_ui3DController);
    f("_shipScale", &ItemRewardPopupItem::_shipScale);
    f("_droneScale", &ItemRewardPopupItem::_droneScale);
    f("_animationImages", &ItemRewardPopupItem::_animationImages);
    f("_abilityContainer", &ItemRewardPopupItem::_abilityContainer);
    f("_aceGroup", &ItemRewardPopupItem::_aceGroup);
    f("_avatar", &ItemRewardPopupItem::_avatar);
    f("_statsGroup", &ItemRewardPopupItem::_statsGroup);
    f("_itemStats", &ItemRewardPopupItem::_itemStats);
    f("_evolutionTitleString", &ItemRewardPopupItem::_evolutionTitleString);
    f("_newShipTitle", &ItemRewardPopupItem::_newShipTitle);
    f("_newMateTitle", &ItemRewardPopupItem::_newMateTitle);
    f("_skinTitle", &ItemRewardPopupItem::_skinTitle);
    f("_slot", &ItemRewardPopupItem::_slot);
    f("_itemSlot", &ItemRewardPopupItem::_itemSlot);
    f("_slotGlowAnimation", &ItemRewardPopupItem::_slotGlowAnimation);
    f("_slotGlowScale", &ItemRewardPopupItem::_slotGlowScale);
    f("_centerSlotPosition", &ItemRewardPopupItem::_centerSlotPosition);
    f("_defaultSlotPosition", &ItemRewardPopupItem::_defaultSlotPosition);
    f("_slotFadeInTime", &ItemRewardPopupItem::_slotFadeInTime);
    f("_slotMoveTime", &ItemRewardPopupItem::_slotMoveTime);
}

// Works with or without item data from the manager. With it, the rank and the slot's content come
// from that data; without it, they come from the config and its default rank.
void ItemRewardPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    _data = data.As<Data>();
    if (!_data || !_data->ItemConfig)
        return;
    const ItemConfig& config = *_data->ItemConfig;
    const bool skin = _data->EliteType == EliteType::Skin;
    const auto* ship = dynamic_cast<const ShipConfig*>(&config);
    const auto* skinConfig = dynamic_cast<const ShipSkinConfig*>(&config);
    if (!skin)
        SetStats();
    Play(_sound, this);
    Show(_statsGroup, !skin);
    const Ref<IItemManager> items = AppController::Item();
    const Ptr<ItemData> itemData = items ? items->Item(config) : nullptr;

    // The kind of gain wins over the kind of item: a ship that evolved gets the evolution title,
    // not the new-ship one. A config that is neither ship nor mate keeps its own title.
    std::string_view titleKey = config.Title;
    if (skin)
        titleKey = _skinTitle;
    else if (_data->EliteType == EliteType::Evolution)
        titleKey = _evolutionTitleString;
    else if (ship)
        titleKey = _newShipTitle;
    else if (dynamic_cast<const MateConfig*>(&config))
        titleKey = _newMateTitle;
    if (_title)
        _title->SetText(LocalizedOrKey(titleKey));
    Show(_name, !skin);
    if (_name)
        _name->SetText(LocalizedOrKey(config.Title));

    if (_ui3DController) {
        // Ships and skins share one scale, everything else takes the drone scale. A controller
        // whose node has no RectTransform keeps the scale it has.
        if (_ui3DController->Node().GetComponent<RectTransform>())
            _ui3DController->Node().SetLocalScale(skin || ship ? _shipScale : _droneScale);
        AssetId<SceneObject> model;
        if (skin && skinConfig)
            model = skinConfig->SkinShipUIPrefab.Id();
        else if (const Ptr<ShipConfig> shipConfig = config.GetShipConfig())
            model = shipConfig->GetShipUIPrefab(false, false).Id();
        _ui3DController->Spawn(model);
    }

    const Ptr<RankInfo> rankInfo = MechanicConfig::GetRankInfo(itemData ? itemData->Rank : config.GetDefaultRank());
    for (const Ref<Image>& image : _animationImages)
        if (image && rankInfo)
            image->SetColor(rankInfo->AnimationColor);

    if (_itemSlot) {
        const Ptr<Object> shown = itemData ? Ptr<Object>(itemData) : Ptr<Object>(_data->ItemConfig);
        if (const Ptr<UnislotData> record = CommonUtility::GetSlotData(shown))
            _itemSlot->SetData(shown, record, {});
    }
    Show(_aceGroup, skin);
    if (skin) {
        if (_avatar && skinConfig)
            _avatar->SetSprite(skinConfig->CorrespondingAvatar.Config());
        // A skin lists no abilities, but the call is still needed: the empty list clears lines
        // left from an earlier item and hides the container.
        ListAbilities({});
    } else {
        const Rank rank = itemData ? itemData->Rank : config.GetDefaultRank();
        // For the short list the rank below is worked out as a number, so the ranks must be
        // consecutive. FindNewAbilities then gives what this rank has and the one below lacks.
        ListAbilities(_data->ShowAllAbilities
                          ? ItemHelper::FindAbilities(config, rank)
                          : ItemHelper::FindNewAbilities(config, static_cast<Rank>(static_cast<int>(rank) - 1), rank));
    }
    PlayTween();
}

// The values before and after: an evolution or craft compares with the rank below, a plain grant shows no change.
std::vector<InfoStatIconItem::Data> ItemRewardPopupItem::GetStats() const {
    std::vector<InfoStatIconItem::Data> stats;
    const Ref<IItemManager> items = AppController::Item();
    const Ptr<ItemData> item = _data && _data->ItemConfig && items ? items->Item(*_data->ItemConfig) : nullptr;
    if (!item)
        return stats;
    const ItemConfig& config = *_data->ItemConfig;
    const Ptr<ItemRankInfo> current = config.GetRankInfo(item->Rank);
    if (!current)
        return stats;
    Ptr<ItemRankInfo> earlier = current;
    if (_data->EliteType != EliteType::Default)
        if (const Ptr<ItemRankInfo> previous = config.GetPrevRankInfo(item->Rank))
            earlier = previous;
    // Both sides use the item's present level, so a difference comes from the rank alone. When
    // GetPrevRankInfo gives null, the two sides are equal.
    const SecureParamValues before = ShipUtility::CalcValuesByRank(config.StatGroup, *earlier, item->Level);
    const SecureParamValues after = ShipUtility::CalcValuesByRank(config.StatGroup, *current, item->Level);
    // typeid matches ShipConfig itself and not classes derived from it, unlike the dynamic_cast in
    // SetData.
    if (typeid(config) == typeid(ShipConfig))
        InfoStatIconItem::AddShipStats(stats, before, after, false);
    else
        InfoStatIconItem::AddMateStats(stats, before, after, false);
    return stats;
}

void ItemRewardPopupItem::SetStats() {
    InfoStatIconItem::ApplyStats(_itemStats, GetStats());
}

void ItemRewardPopupItem::StartAddStatIcons() {
    SetStats();
}

// Replaces the whole list. The old lines are given back before anything else, so an empty list or
// a missing container still clears them, which Release relies on.
void ItemRewardPopupItem::ListAbilities(const std::vector<Ptr<AbilityConfig>>& abilities) {
    for (const Ref<InfoAbilityItem>& ability : _abilities)
        if (ability)
            DestroyOrMoveToPool(Ref<SceneObject>(&ability->Node()));
    _abilities.clear();
    if (!_abilityContainer)
        return;
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<SceneObject> original = prefabs ? prefabs->MenuInfoAbilityItem.Config() : nullptr;
    const Ref<SceneObject> container(&_abilityContainer->Node());
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (size_t index = 0; index < abilities.size() && original; ++index) {
        const Ref<SceneObject> line = SpawnOrInstantiate(pool, original, container);
        const Ref<InfoAbilityItem> item = line ? line->GetComponent<InfoAbilityItem>() : nullptr;
        // A spawned object without the component is handed back at once, as the next clearing
        // finds only the lines kept in _abilities.
        if (!item) {
            if (line)
                DestroyOrMoveToPool(line);
            continue;
        }
        line->SetActive(true);
        item->SetData(abilities[index], static_cast<int32_t>(index));
        _abilities.push_back(item);
    }
    Show(_abilityContainer, !_abilities.empty());
}

// Puts the parts into their start state, then builds one sequence. With a fade of 0.5 s and a move
// of 0.3 s, the slot fades in until 0.5, the glow grows until 0.35 and shrinks from 0.5 to 0.65,
// and at 0.65 the slot starts moving while the name and groups fade in, ending at 0.95.
void ItemRewardPopupItem::PlayTween() {
    // The layout is settled first because positions are read below, and the ability lines just
    // spawned by SetData may have shifted it.
    if (const Ref<RectTransform> rect = Node().GetComponent<RectTransform>())
        CanvasSystem::RebuildNow(*rect);
    const Ref<SceneObject> glow = _slotGlowAnimation ? Ref<SceneObject>(&_slotGlowAnimation->Node()) : nullptr;
    SetAlpha(_slot, 0);
    if (glow)
        glow->SetLocalScale(Vector3::Zero);
    SetAlpha(_statsGroup, 0);
    SetAlpha(_abilityContainer, 0);
    SetAlpha(_aceGroup, 0);
    if (_name)
        _name->SetColor(_name->Color().WithAlpha(0));
    const Ref<SceneObject> slot = _slot ? Ref<SceneObject>(&_slot->Node()) : nullptr;
    if (slot && _centerSlotPosition)
        slot->SetPosition(_centerSlotPosition->Position());

    // A pooled view comes back with its last sequence spent, so each showing builds its own.
    Tweens::Kill(_sequence);
    const float fade = _slotFadeInTime;
    const float move = _slotMoveTime;
    _sequence = Tweens::Sequence(this);
    if (_slot)
        _sequence->Insert(0, Tweens::Fade(_slot, 1, fade));
    if (glow) {
        // The start callback runs later than this method, so the glow animation is tested again
        // when it fires.
        _sequence->Insert(0,
                          Tweens::Scale(glow, _slotGlowScale, 0.7f * fade)->OnStart({this, [this] {
                                                                                         if (_slotGlowAnimation)
                                                                                             _slotGlowAnimation->Play();
                                                                                     }}));
        _sequence->Insert(fade, Tweens::Scale(glow, 1, 0.3f * fade));
    }
    // The glow is done at 1.3 of the fade: it starts to shrink at 1.0 and needs another 0.3.
    const float at = 1.3f * fade;
    if (slot && _defaultSlotPosition)
        _sequence->Insert(at, Tweens::Move(slot, _defaultSlotPosition->Position(), move));
    if (_name)
        _sequence->Insert(at, Tweens::Fade(_name, 1, move));
    if (_statsGroup)
        _sequence->Insert(at, Tweens::Fade(_statsGroup, 1, move));
    if (_abilityContainer)
        _sequence->Insert(at, Tweens::Fade(_abilityContainer, 1, move));
    if (_aceGroup && _data && _data->EliteType == EliteType::Skin)
        _sequence->Insert(at, Tweens::Fade(_aceGroup, 1, move));
    // Pads the sequence to its full length when optional parts are missing. With a fade of 0.5, a
    // move of 0.3 and only the slot's fade inserted, the duration is 0.5 and 0.45 is appended.
    _sequence->AppendInterval(std::max(0.0f, at + move - _sequence->Duration()));
}

// Jumps the tweens to their end values, so the slot is in place and the faded parts are visible at
// once. When nothing is playing the call does nothing.
void ItemRewardPopupItem::NextStep() {
    if (_sequence && _sequence->IsPlaying()) {
        _sequence->Complete();
        _sequence = nullptr;
    }
}

void ItemRewardPopupItem::Release() {
    ListAbilities({});
    if (_ui3DController)
        _ui3DController->ResetSpawn();
    // The app container may no longer exist when the view is released, so it is tested before the
    // sound manager is asked for.
    if (AppContainerHolder::Container())
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Stop(Ref<Object>(this));
    Tweens::Kill(_sequence);
}

void DoubleRewardPopupItem::Describe(Fields<DoubleRewardPopupItem>& f) {
    f("_title", &DoubleRewardPopupItem::_title);
    f("_plus", &DoubleRewardPopupItem::_plus);
    f("_light1", &DoubleRewardPopupItem::_light1);
    f("_light2", &DoubleRewardPopupItem::_light2);
    f("_upRewardsContainer", &DoubleRewardPopupItem::_upRewardsContainer);
    f("_downRewardsContainer", &DoubleRewardPopupItem::_downRewardsContainer);
    f("_upFreeRewardsContainer", &DoubleRewardPopupItem::_upFreeRewardsContainer);
    f("_downFreeRewardsContainer", &DoubleRewardPopupItem::_downFreeRewardsContainer);
    f("_maxRewardsInUpContainer", &DoubleRewardPopupItem::_maxRewardsInUpContainer);
    f("_showRewardsDelay", &DoubleRewardPopupItem::_showRewardsDelay);
    f("_minGlowRank", &DoubleRewardPopupItem::_minGlowRank);
    f("_tileSound", &DoubleRewardPopupItem::_tileSound);
}

// TakeSlot spawns from this link, so it has to be set before the first SetData.
void DoubleRewardPopupItem::OnCreate() {
    _slotPrefab = UIPrefabConfig::Instance()->ResultUniSlot97;
}

void DoubleRewardPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    _finished = false;
    _data = data.As<Data>();
    BuildSlots();
    HideAll();
}

void DoubleRewardPopupItem::HideAll() {
    for (const Ref<SceneObject>& object : {_title, _plus, _light1, _light2})
        Show(object, false);
}

// Returns the slot for a position and spawns one only when the index is past the end. Positions
// must be asked for in rising order without gaps, since a new slot is appended. The parent counts
// only on creation: a reused slot stays where it was first put.
Ref<UniSlot> DoubleRewardPopupItem::TakeSlot(std::vector<Ref<UniSlot>>& slots, size_t index,
                                             const Ref<SceneObject>& parent) {
    if (index < slots.size())
        return slots[index];
    const Ref<SceneObject> original = _slotPrefab.Config();
    Ref<UniSlot> slot;
    if (original && parent) {
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        const Ref<SceneObject> spawned =
            pool && WindowManager::PoolEnabled()
                ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, parent)
                : Instantiate(original, parent);
        slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (spawned && !slot)
            DestroyOrMoveToPool(spawned);
    }
    // A failed spawn is stored as null too, which keeps position i in the list matched to reward i
    // and is why the readers test the slot.
    slots.push_back(slot);
    return slot;
}

void DoubleRewardPopupItem::BuildSlots() {
    if (!_data)
        return;
    // An earlier showing may have left more slots than there are rewards now: with five slots and
    // three rewards, the last two stay hidden.
    for (const auto* list : {&_uniSlots1, &_uniSlots2})
        for (const Ref<UniSlot>& slot : *list)
            if (slot)
                slot->Node().SetActive(false);
    const Rank minGlow = _minGlowRank.value_or(Rank::S);
    for (size_t i = 0; i < _data->Rewards.size(); ++i) {
        const Ptr<RewardResultBase> reward = _data->Rewards[i].As<RewardResultBase>();
        // With a limit of 4, rewards 0 to 3 go to the upper container and the fifth, index 4, to
        // the lower one.
        const bool up = static_cast<int32_t>(i) < _maxRewardsInUpContainer;
        const Ref<UniSlot> paid = TakeSlot(_uniSlots1, i, up ? _upRewardsContainer : _downRewardsContainer);
        const Ref<UniSlot> free = TakeSlot(_uniSlots2, i, up ? _upFreeRewardsContainer : _downFreeRewardsContainer);
        if (!reward)
            continue;
        const Ptr<UnislotData> record = reward->GetSlotData();
        if (record) {
            record->NeedGlow = record->Rank >= minGlow;
            // Each reward is shown twice, so each slot carries half: a count of 10 appears as 5
            // and 5. The halving has to happen once, before the loop over the two slots, because
            // they share the record.
            record->Count /= 2;
            record->Time /= 2;
        }
        for (const Ref<UniSlot>& slot : {paid, free}) {
            if (!slot)
                continue;
            slot->SetData(reward, record, {});
            slot->Node().SetActive(true);
            // The slot is active but fully transparent until Lighting fades it in.
            if (slot->View)
                slot->View->SetCanvasGroupAlpha(0);
        }
    }
}

void DoubleRewardPopupItem::StartStep() {
    StopRoutine(_routine);
    _routine = StartRoutine(Lighting());
}

void DoubleRewardPopupItem::PlayTile() {
    Play(_tileSound, this);
}

// Reveals the title, the first set of slots, the plus and the second set, with the same delay
// between steps. For n rewards there are 5 + 2n waits, so three rewards at 0.2 s take about 2.2 s.
Routine DoubleRewardPopupItem::Lighting() {
    const float delay = _showRewardsDelay;
    const size_t count = _data ? _data->Rewards.size() : 0;
    HideAll();
    co_yield WaitSeconds{delay};
    Show(_title, true);
    co_yield WaitSeconds{delay};
    Show(_light1, true);
    co_yield WaitSeconds{delay};
    // The index is bounded by the reward count as well as the list size, because the list can
    // still hold hidden slots of an earlier, longer showing.
    for (size_t i = 0; i < count && i < _uniSlots1.size(); ++i) {
        if (const Ref<UniSlot> slot = _uniSlots1[i]; slot && slot->View)
            slot->View->DoCanvasGroupAnimation();
        PlayTile();
        co_yield WaitSeconds{delay};
    }
    Show(_plus, true);
    co_yield WaitSeconds{delay};
    Show(_light2, true);
    co_yield WaitSeconds{delay};
    for (size_t i = 0; i < count && i < _uniSlots2.size(); ++i) {
        if (const Ref<UniSlot> slot = _uniSlots2[i]; slot && slot->View)
            slot->View->DoCanvasGroupAnimation();
        PlayTile();
        co_yield WaitSeconds{delay};
    }
    // The routine drops its own handle, so a later StopRoutine does not work on one that has
    // ended.
    _routine = {};
    _finished = true;
}

// The routine is stopped before the slots go, since it would otherwise go on animating them.
// Clearing the lists makes the next BuildSlots take new slots instead of ones already given back.
void DoubleRewardPopupItem::Release() {
    StopRoutine(_routine);
    for (auto* list : {&_uniSlots1, &_uniSlots2}) {
        for (const Ref<UniSlot>& slot : *list)
            if (slot)
                DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
        list->clear();
    }
}

} // namespace corvane
