/*
 * Turns an UnislotData record into a drawn tile and takes the tile back to its empty state.
 * SetData calls the small setters in a fixed order, since some later ones overrule earlier ones,
 * such as a recipe hiding the level panel or a shop item hiding the count. Some marks are only
 * switched on there, so ResetView, run on disable, is what switches them off. Sprites come through
 * one store shared by the tiles. The loot box methods start routines that work with
 * UniSlotLootBoxView over several frames, while fades, scaling and the count's blink are left to
 * tweens.
 */
#include "game/presentation/kit/slots/uni_slot_view.h"

#include "base/date_time.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/assets/asset_paths.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/effects/border_line.h"

#include <unordered_map>

namespace corvane {
namespace {

const Registered<UniSlotView> registered;

constexpr float FadeTime = 0.25f;
constexpr float ScaleTime = 1.0f / 3;
constexpr float AppearScale = 1.5f;
constexpr float BlinkTime = 0.7f;
constexpr float SideTextSize = 20;

// The built-in pictures that slots have shown, by the id that the asset manager resolves them to. A list binds its
// tiles again on every scroll, and the manager keeps no built-in picture but builds its path each time that it is
// asked, so a slot asks for one once while it lives. A picture of a bundle is asked for as before: the manager keeps
// those itself, and knows when a release or a new bundle changes them. An add-on that puts another picture in an id's
// place changes what the id resolves to, and another manager starts afresh. A missing picture is not kept, so that its
// error is told each time.
class RememberedSprites {
public:
    Ptr<Sprite> Get(AssetId<Sprite> id) {
        const Ref<IAssetManager> assets = AppController::Assets();
        if (!assets)
            return corvane::Load(id);
        // The entries belong to one manager, so they are dropped before the first lookup with
        // another.
        if (assets != _assets) {
            _sprites.clear();
            _assets = assets;
        }
        const uint32_t actual = assets->GetActualId(id.Id);
        // The map holds Refs, which do not keep a sprite alive: Lock gives null once it is gone,
        // and the code then loads it again and replaces the entry.
        if (const auto found = _sprites.find(actual); found != _sprites.end())
            if (Ptr<Sprite> sprite = found->second.Lock())
                return sprite;
        Ptr<Sprite> sprite = corvane::Load(id);
        // The entry is keyed by the resolved id, so two ids that resolve to the same picture share
        // it.
        if (const std::string* path = ResourceSystem::ResolveId(actual);
            sprite && path && path->starts_with(AssetPaths::Resources))
            _sprites[actual] = sprite;
        return sprite;
    }

private:
    Ref<IAssetManager> _assets;
    std::unordered_map<uint32_t, Ref<Sprite>> _sprites;
};

// An invalid id gives null without asking the manager.
Ptr<Sprite> SpriteOf(AssetId<Sprite> id) {
    static RememberedSprites remembered;
    return id.Valid() ? remembered.Get(id) : nullptr;
}

// White with a sprite, transparent without one.
void PaintImage(const Ref<Image>& image, Ptr<Sprite> sprite) {
    // Read before the move below, which leaves sprite empty.
    const bool has = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    image->SetColor(has ? Color::White : Color(1, 1, 1, 0));
}

} // namespace

// Each text names its field apart from the C++ name, so renaming a member does not rename the
// field. What is found or started at run time, such as _countText and _sequence, is not listed.
void UniSlotView::Describe(Fields<UniSlotView>& f) {
    f("LootBox", &UniSlotView::LootBox);
    f("LootBoxAutoOpen", &UniSlotView::LootBoxAutoOpen);
    f("_slotButton", &UniSlotView::_slotButton);
    f("_icon", &UniSlotView::_icon);
    f("_equipped", &UniSlotView::_equipped);
    f("_equippedIcon", &UniSlotView::_equippedIcon);
    f("_selectBorder", &UniSlotView::_selectBorder);
    f("_notificator", &UniSlotView::_notificator);
    f("_improveNotificator", &UniSlotView::_improveNotificator);
    f("_canvasGroupAlpha", &UniSlotView::_canvasGroupAlpha);
    f("_lootBoxGroupAlpha", &UniSlotView::_lootBoxGroupAlpha);
    f("_unlockMark", &UniSlotView::_unlockMark);
    f("_saleMark", &UniSlotView::_saleMark);
    f("_eventMark", &UniSlotView::_eventMark);
    f("_megaBorder", &UniSlotView::_megaBorder);
    f("_energyMeta", &UniSlotView::_energyMeta);
    f("_favorite", &UniSlotView::_favorite);
    f("_energy", &UniSlotView::_energy);
    f("_sideBar", &UniSlotView::_sideBar);
    f("_sideText", &UniSlotView::_sideText);
    f("RankBackground", &UniSlotView::RankBackground);
    f("_shirt", &UniSlotView::_shirt);
    f("_borderGlow", &UniSlotView::_borderGlow);
    f("RankIcon", &UniSlotView::RankIcon);
    f("MetaPanel", &UniSlotView::MetaPanel);
    f("DayLabel", &UniSlotView::DayLabel);
    f("NewNotification", &UniSlotView::NewNotification);
    f("PromoMark", &UniSlotView::PromoMark);
    f("InactiveMark", &UniSlotView::InactiveMark);
    f("HotMark", &UniSlotView::HotMark);
    f("ShopNotification", &UniSlotView::ShopNotification);
    f("SlotStarContainer", &UniSlotView::SlotStarContainer);
    f("Level", &UniSlotView::Level);
    f("Count", &UniSlotView::Count);
    f("DefaultCountColor", &UniSlotView::DefaultCountColor);
    f("BlinkCountColor", &UniSlotView::BlinkCountColor);
    f("RecipePanel", &UniSlotView::RecipePanel);
    f("_recipe", &UniSlotView::_recipe);
    f("_buildingNotificator", &UniSlotView::_buildingNotificator);
    f("EquipSound", &UniSlotView::EquipSound);
    f("AnimationSound", &UniSlotView::AnimationSound);
}

void UniSlotView::OnCreate() {
    if (_canvasGroupAlpha)
        _canvasGroupTransform = Ref<SceneObject>(&_canvasGroupAlpha->Node());
    if (Count)
        _countText = Count->GetComponentInChildren<Label>(Inactive::Include);
    // An alpha of 0 stands for a colour that was not set, so the label's own colour becomes the
    // one that PlayBlinkCount goes back to.
    if (_countText && DefaultCountColor.a <= 0)
        DefaultCountColor = _countText->Color();
}

void UniSlotView::SetData(const UnislotData& slotData) {
    SetRank(slotData.Rank, slotData.BackSprite, slotData.NeedGlow, slotData.HideRankBackground);
    SetIcon(slotData.Icon());
    SetLevel(slotData.GetLevel());
    // Comes after SetLevel, which may have just shown the level panel that a recipe hides.
    ShowRecipe(slotData.IsRecipe);
    // The count panel shows the first that applies: the count text, an empty text if the record
    // forces the panel, or the time. With no text, no force and a Time of 90, ShowTime(90) runs; a
    // Time of 0 hides the panel.
    if (const std::string text = slotData.GetCountString(); !text.empty())
        SetCount(text, slotData.IsForceCount);
    else if (slotData.IsForceCount)
        SetCount(text, true);
    else
        ShowTime(slotData.Time);
    // Must follow the count, because a shop item hides the count panel.
    UpdateShop(slotData.IsShopItem);
    if (_slotButton) {
        _slotButton->SetEnabledVisual(slotData.IsGainedItem, true, true);
        // An item not gained is drawn with the border of rank C, whatever its own rank; this
        // second SetRank overwrites the first.
        if (!slotData.IsGainedItem) {
            const Ptr<RankInfo> rankC = MechanicConfig::GetRankInfo(Rank::C);
            SetRank(Rank::C, rankC ? rankC->SlotBorder.Id() : AssetId<Sprite>::Invalid, slotData.NeedGlow,
                    slotData.HideRankBackground);
        }
    }
    ShowMegaBorder(slotData.IsMegaBorder);
    if (slotData.EnergyCount > 0)
        ShowEnergy(slotData.EnergyText(), slotData.StatColor);
    ShowBorder(slotData.Selected);
    ShowSideBar(slotData.SideText);
    ShowEquipped(slotData.Equiped);
    SetShirt(slotData.Shirt, slotData.ShirtActive);
    ShowEvent(slotData.Event);
    if (slotData.Sale) {
        ShowSale(true);
        ShowEquippedIcon(false);
        ShowNotification(slotData.ShowNotificator);
    } else {
        ShowEquippedIcon(true);
        // When IsEvoluteItem is set, an active item gets the improve mark and no notification; an
        // inactive one gets the notification if its record asks for it.
        if (slotData.IsEvoluteItem) {
            ShowImprove(!slotData.IsInactive);
            ShowNotification(slotData.IsInactive && slotData.ShowNotificator);
        } else {
            ShowImprove(false);
            ShowNotification(slotData.ShowNotificator);
        }
        ShowNew(slotData.IsNewItem && !slotData.IsInactive);
        ShowFavorite(slotData.Favorite);
        ShowBuilding(slotData.IsBuilding);
    }
    if (slotData.IsInactive)
        ShowInactive(true);
    if (slotData.IsHot)
        ShowHot(true);
    if (slotData.NeedGlow)
        ShowGlow(true);
}

void UniSlotView::ResetView() {
    ResetRank();
    SetStarsCount(0);
    SetLevel({});
    ShowEquipped(false);
    ShowEquippedIcon(true);
    ShowSale(false);
    if (_slotButton) {
        _slotButton->SetEnabled(true, true, true);
        SetButtonEffect(true);
    }
    ShowBorder(false);
    Show(ShopNotification, false);
    ShowNew(false);
    Show(PromoMark, false);
    ShowInactive(false);
    ShowHot(false);
    ShowUnlock(false);
    if (_icon) {
        _icon->SetSprite(nullptr);
        _icon->Node().SetActive(false);
    }
    // A fade cut short or the loot box's pause can leave the groups transparent or scaled, so both
    // are put back to 1.
    if (_canvasGroupAlpha) {
        _canvasGroupAlpha->Alpha = 1;
        if (!_canvasGroupTransform)
            _canvasGroupTransform = Ref<SceneObject>(&_canvasGroupAlpha->Node());
        _canvasGroupTransform->SetLocalScale(Vector3::One);
    }
    if (_lootBoxGroupAlpha) {
        _lootBoxGroupAlpha->Alpha = 1;
        _lootBoxGroupAlpha->Node().SetLocalScale(Vector3::One);
    }
    Show(_sideBar, false);
    if (_sideText)
        _sideText->SetText({});
    ShowRecipe(false);
    Show(_energyMeta, false);
    Show(_energy, false);
    ShowNotification(false);
    ShowImprove(false);
    SetShirtActive(false);
    // A pooled tile must not keep the marks of what it showed before; a sale draws neither.
    ShowFavorite(false);
    ShowBuilding(false);
}

// The border is the given background if valid, else the rank's own; with neither, the image goes
// transparent. A hidden background is still painted, so ShowRank can bring it back with the right
// picture.
void UniSlotView::SetRank(Rank rank, AssetId<Sprite> background, bool needGlow, bool hideRankBackground) {
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(rank);
    if (RankBackground) {
        RankBackground->Node().SetActive(!hideRankBackground);
        const AssetId<Sprite> sprite = background.Valid() ? background
                                       : info             ? info->SlotBorder.Id()
                                                          : AssetId<Sprite>::Invalid;
        PaintImage(RankBackground, SpriteOf(sprite));
    }
    if (_borderGlow) {
        _borderGlow->Node().SetActive(needGlow);
        if (needGlow && info)
            _borderGlow->SetColor(info->SlotGlow);
    }
}

void UniSlotView::ResetRank() {
    if (RankBackground)
        PaintImage(RankBackground, nullptr);
    if (RankIcon) {
        PaintImage(RankIcon, nullptr);
        RankIcon->Node().SetActive(false);
    }
    if (_borderGlow)
        _borderGlow->Node().SetActive(false);
}

void UniSlotView::SetIcon(AssetId<Sprite> iconId) {
    if (!_icon)
        return;
    Ptr<Sprite> sprite = SpriteOf(iconId);
    _icon->Node().SetActive(sprite != nullptr);
    PaintImage(_icon, std::move(sprite));
}

// Both an empty level and "0" hide the panel, though the label gets the text all the same.
void UniSlotView::SetLevel(std::string_view level) {
    if (Level)
        Level->SetText(level);
    Show(MetaPanel, !level.empty() && level != "0");
}

// Does nothing unless the template has both panels. Passing false hides the recipe but does not
// bring the level panel back; that is left to SetLevel.
void UniSlotView::ShowRecipe(bool state) {
    if (!RecipePanel || !MetaPanel)
        return;
    if (state)
        MetaPanel->SetActive(false);
    RecipePanel->SetActive(state);
    Show(_recipe, state);
}

void UniSlotView::SetCount(std::string_view count, bool forceActive) {
    if (!Count || !_countText)
        return;
    // An empty count without force hides the panel and leaves the old text in the hidden label;
    // with force the panel shows and the text is emptied.
    Count->SetActive(forceActive || !count.empty());
    if (!count.empty() || forceActive)
        _countText->SetText(count);
}

void UniSlotView::SetCountRange(int32_t current, int32_t max, std::string_view format) {
    if (!Count || !_countText)
        return;
    Count->SetActive(true);
    _countText->SetText(Args(format, current, max));
}

void UniSlotView::ShowTime(int32_t seconds) {
    if (!Count)
        return;
    Count->SetActive(seconds != 0);
    if (seconds != 0 && _countText)
        _countText->SetText(CommonUtility::FormatTimeSpan(TimeSpan::FromSeconds(seconds), 2, false, " "));
}

// Passing false changes nothing. If the template has no shop notification, the count is left alone
// too.
void UniSlotView::UpdateShop(bool state) {
    if (!state || !ShopNotification)
        return;
    ShowCount(false);
    ShopNotification->SetActive(true);
}

void UniSlotView::ShowEnergy(std::string_view energy, Color color) {
    Show(_energyMeta, true);
    if (!_energy)
        return;
    _energy->Node().SetActive(true);
    _energy->SetText(energy);
    _energy->SetColor(color);
}

void UniSlotView::ShowSideBar(std::string_view text) {
    Show(_sideBar, !text.empty());
    if (!_sideText)
        return;
    _sideText->SetText(text);
    _sideText->SetFontSize(SideTextSize);
}

void UniSlotView::SetShirt(AssetId<Sprite> shirt, bool active) {
    if (_shirt)
        _shirt->SetSprite(SpriteOf(shirt));
    SetShirtActive(active);
}

// The shirt and the rank background replace each other: showing one hides the other. The
// background is set in both cases, so a call here overrides what SetRank or ShowRank chose before.
void UniSlotView::SetShirtActive(bool active) {
    _shirtActive = active;
    if (_shirt)
        _shirt->Node().SetActive(active);
    if (RankBackground)
        RankBackground->Node().SetActive(!active);
}

// Showing the notification hides the improve mark and the other way round, while hiding one leaves
// the other alone. That is why SetData can call ShowImprove(true) and then ShowNotification(false)
// and keep the improve mark.
void UniSlotView::ShowNotification(bool show) {
    Show(_notificator, show);
    if (show)
        Show(_improveNotificator, false);
}

void UniSlotView::ShowImprove(bool show) {
    Show(_improveNotificator, show);
    if (show)
        Show(_notificator, false);
}

void UniSlotView::ShowGlow(bool show) {
    if (_borderGlow)
        _borderGlow->Node().SetActive(show);
}

void UniSlotView::ShowRank(bool show) {
    if (RankBackground)
        RankBackground->Node().SetActive(show);
}

void UniSlotView::ShowDayLabel(bool show) {
    Show(DayLabel, show);
}

// The container becomes as wide as its height times the count: at height 20, three stars make it
// 60 wide and none makes it 0.
void UniSlotView::SetStarsCount(int32_t count) {
    if (!SlotStarContainer)
        return;
    const Vector2 size = SlotStarContainer->Size();
    SlotStarContainer->SetSize({size.y * static_cast<float>(count), size.y});
}

void UniSlotView::SetButtonEnabled(bool value) {
    if (_slotButton)
        _slotButton->SetEnabled(value, true, true);
}

void UniSlotView::SetButtonEffect(bool effect) {
    if (_slotButton)
        _slotButton->ButtonEffect = effect;
}

float UniSlotView::CanvasGroupAlpha() const {
    return _canvasGroupAlpha ? _canvasGroupAlpha->Alpha : 0;
}

void UniSlotView::SetCanvasGroupAlpha(float alpha) {
    if (_canvasGroupAlpha)
        _canvasGroupAlpha->Alpha = alpha;
    if (_lootBoxGroupAlpha)
        _lootBoxGroupAlpha->Alpha = alpha;
}

void UniSlotView::SetCanvasGroupBlocksRayCast(bool blocks) {
    for (const Ref<CanvasGroup>& group : {_canvasGroupAlpha, _lootBoxGroupAlpha})
        if (group)
            group->TakesHits = blocks;
}

// Alpha and scale get their start values before the tweens begin, so the tile grows visible from 0
// while it shrinks from 1.5 to 1. The loot box group joins only if the content group exists; the
// sound is asked for in either case.
void UniSlotView::DoCanvasGroupAnimation() {
    if (_canvasGroupAlpha) {
        Tweens::KillAll(this, true);
        SetCanvasGroupAlpha(0);
        for (const Ref<CanvasGroup>& group : {_canvasGroupAlpha, _lootBoxGroupAlpha}) {
            if (!group)
                continue;
            const Ref<SceneObject> rect(&group->Node());
            Tweens::Field(group, &CanvasGroup::Alpha, 1, FadeTime)->SetEase(Ease::OutSine);
            rect->SetLocalScale(Vector3::One * AppearScale);
            Tweens::Scale(rect, 1.0f, ScaleTime)->SetEase(Ease::OutBack);
        }
    }
    PlaySound(AnimationSound);
}

void UniSlotView::PlayEquipSound() {
    PlaySound(EquipSound);
}

// Silent when the link is empty or there is no sound manager.
void UniSlotView::PlaySound(const SoundEventsChainLink& sound) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(this));
}

void UniSlotView::PlayBlinkCount(bool state) {
    if (!MetaPanel || !_countText)
        return;
    // The colour is put back first, so that a new tint starts from the default colour and a blink
    // switched off does not leave its own behind.
    _countText->SetColor(DefaultCountColor);
    if (state && BlinkCountColor.a > 0) {
        if (const Ptr<Tween> running = _sequence.Lock()) {
            running->Resume();
            return;
        }
        // Minus one loops means without end, and Yoyo runs there and back.
        _sequence = Tweens::Tint(_countText, BlinkCountColor, BlinkTime)->SetLoops(-1, LoopType::Yoyo);
        return;
    }
    Tweens::Kill(_sequence);
}

// The box is switched on first, since OpenLootBox refuses a box that is not active. The closed
// clip then starts, and SetPause stops it at the end of the frame and makes the tile transparent.
// With auto open and a delay of 1500, the opening is asked for in the next frame, and its clip and
// sound start 1.5 seconds after that.
void UniSlotView::ShowLootBox(bool show, ItemType type, double openDelayMill) {
    if (!LootBox)
        return;
    LootBox->SetActive(show);
    if (!show)
        return;
    LootBox->PlayAnimationClip(type, false, 0);
    LootBox->SetPause(this);
    if (LootBoxAutoOpen) {
        OpenLootBox(type, openDelayMill);
        return;
    }
    StopRoutine(_lootBoxRoutine);
    _lootBoxRoutine = StartRoutine(PlayClosedLater(type, openDelayMill));
}

void UniSlotView::OpenLootBox(ItemType type, double openDelayMill) {
    if (!LootBox || !LootBox->Node().IsActiveInHierarchy())
        return;
    StopRoutine(_lootBoxRoutine);
    _lootBoxRoutine = StartRoutine(OpenLootBoxLater(type, openDelayMill));
}

Routine UniSlotView::OpenLootBoxLater(ItemType type, double openDelayMill) {
    // Waits past the end of this frame, where the pause set by ShowLootBox would otherwise stop
    // the opening clip.
    co_yield NextFrame{};
    if (LootBox)
        LootBox->PlayAnimationClip(type, true, openDelayMill);
}

// Here the delay only puts off the replay of the closed clip; this routine does not open the box,
// which takes a call to OpenLootBox.
Routine UniSlotView::PlayClosedLater(ItemType type, double openDelayMill) {
    if (openDelayMill > 0)
        co_yield WaitSeconds{static_cast<float>(openDelayMill / 1000)};
    if (LootBox)
        LootBox->PlayAnimationClip(type, false, 0);
}

} // namespace corvane
