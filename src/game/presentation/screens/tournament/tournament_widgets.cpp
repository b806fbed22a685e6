/*
 * Fills the small reusable widgets of the tournament screens from data that their owners pass in.
 * References into a prefab are tested before use, so a prefab without some label or picture still
 * shows the rest. The platforms strip hands a sprite and a level to its cells, and a page of the
 * league strip spawns a reward item on first use, then passes each league's data on to it. Widgets
 * may be refilled, so the setters also undo what an earlier call left behind.
 */
#include "game/presentation/screens/tournament/tournament_widgets.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/economy/items/common_utility.h"

#include <algorithm>

namespace corvane {
namespace {

// Lists the types that are components. TournamentUserInfoItem has a Describe too, but it is a
// plain struct and is not registered here.
const Registered<TournamentPlatformItem, PlatformsInfo, TournamentStatusPanel, TournamentCoreRewardItem,
                 TournamentCoreRewardScrollItem>
    registered;

// An unset label is skipped, which lets callers pass optional labels without testing them.
void SetText(const Ref<Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

} // namespace

// A cell.

void TournamentPlatformItem::Describe(Fields<TournamentPlatformItem>& f) {
    f.Base<Component>();
    f("_level", &TournamentPlatformItem::_level);
    f("_image", &TournamentPlatformItem::_image);
}

void TournamentPlatformItem::SetData(const Ptr<Sprite>& sprite, std::string_view text) {
    SetText(_level, text);
    if (_image)
        _image->SetSprite(sprite);
}

// The strip.

void PlatformsInfo::Describe(Fields<PlatformsInfo>& f) {
    f.Base<Component>();
    f("_platformItems", &PlatformsInfo::_platformItems);
    f("_platformRankA", &PlatformsInfo::_platformRankA);
    f("_platformRankS", &PlatformsInfo::_platformRankS);
    f("_platformRankSS", &PlatformsInfo::_platformRankSS);
    f("_emptyPlatform", &PlatformsInfo::_emptyPlatform);
}

// Works in two passes: every cell is first reset to the empty picture and no text, then the named
// ones are filled. Without the first pass a strip reused for another member would keep the
// platforms of the previous one.
void PlatformsInfo::SetPlatforms(std::span<const UserPlatformInfo> platforms) {
    const Ptr<Sprite> empty = _emptyPlatform.Config();
    for (const Ref<TournamentPlatformItem>& item : _platformItems)
        if (item)
            item->SetData(empty, "");
    for (const UserPlatformInfo& platform : platforms) {
        // Keeps the index below inside the vector: with five cells, positions 0 to 4 pass, while
        // -1 and 5 are skipped.
        if (platform.Position < 0 || static_cast<size_t>(platform.Position) >= _platformItems.size())
            continue;
        const Ref<TournamentPlatformItem>& item = _platformItems[static_cast<size_t>(platform.Position)];
        // The server may name a platform that this client's content does not have yet.
        const Ptr<PlatformConfig> config =
            ResourceSystem::Exists(platform.Geometry.Id) ? platform.Geometry.Load() : nullptr;
        // Both the cell reference and the config can be null here. Skipping leaves the cell as the
        // first pass set it.
        if (!item || !config)
            continue;
        // The last branch takes every rank other than A and S, not only SS, so a new rank would
        // show the SS picture until it gets a branch and a sprite of its own.
        const SpriteLink& rank = config->Rank == Rank::A   ? _platformRankA
                                 : config->Rank == Rank::S ? _platformRankS
                                                           : _platformRankSS;
        item->SetData(rank.Config(), CommonUtility::ToRomanNumeral(platform.Level));
    }
}

// A user line.

void TournamentUserInfoItem::Describe(Fields<TournamentUserInfoItem>& f) {
    f("NicknameText", &TournamentUserInfoItem::NicknameText);
    f("ScoreText", &TournamentUserInfoItem::ScoreText);
    f("PositionText", &TournamentUserInfoItem::PositionText);
    f("AvatarImage", &TournamentUserInfoItem::AvatarImage);
    f("FlagImage", &TournamentUserInfoItem::FlagImage);
}

// The status panel.

void TournamentStatusPanel::Describe(Fields<TournamentStatusPanel>& f) {
    f.Base<Component>();
    f("_tournamentTimer", &TournamentStatusPanel::_tournamentTimer);
    f("_soundPressed", &TournamentStatusPanel::_soundPressed);
    f("_tournamentPlate", &TournamentStatusPanel::_tournamentPlate);
    f("_notifier", &TournamentStatusPanel::_notifier);
    f.Method("OnButtonClick", &TournamentStatusPanel::OnButtonClick);
}

// The plate fills the strip below a screen that is not fitted to the device's safe area.
void TournamentStatusPanel::OnCreate() {
    Component::OnCreate();
    if (!_tournamentPlate)
        return;
    const Ref<CanvasAspectUpdater>& aspect = UIRoot::CanvasAspectUpdater();
    // The plate is hidden only if an updater exists and reports a scaled canvas. With no updater
    // the inner test is false, so the plate is shown.
    _tournamentPlate->SetActive(!(aspect && aspect->CanvasScaled()));
}

void TournamentStatusPanel::SetNotifier(bool value) {
    if (_notifier)
        _notifier->SetActive(value);
}

// The sound is optional and the click is not: a missing sound link or sound manager skips only the
// sound, and ClickEvent is raised either way.
void TournamentStatusPanel::OnButtonClick() {
    if (_soundPressed)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_soundPressed.Config().Get(), nullptr);
    ClickEvent();
}

// A league page.

void TournamentCoreRewardItem::Describe(Fields<TournamentCoreRewardItem>& f) {
    f.Base<Component>();
    f("_leagueName", &TournamentCoreRewardItem::_leagueName);
    f("_leagueIcon", &TournamentCoreRewardItem::_leagueIcon);
    f("_turretScore", &TournamentCoreRewardItem::_turretScore);
    f("_platformScore", &TournamentCoreRewardItem::_platformScore);
    f("_platformTime", &TournamentCoreRewardItem::_platformTime);
    f("_currentVisual", &TournamentCoreRewardItem::_currentVisual);
    f("_defaultVisual", &TournamentCoreRewardItem::_defaultVisual);
    f("_platformTimeFormat", &TournamentCoreRewardItem::_platformTimeFormat);
    f("_currencyRewardFormat", &TournamentCoreRewardItem::_currencyRewardFormat);
}

// Writes the whole page on each call, because the same item is refilled for different leagues. The
// two visual lists get opposite states: for the player's league the current visuals are on and the
// default ones off, and for another league the reverse. An object placed in both lists would end
// in the state set by the second loop.
void TournamentCoreRewardItem::SetData(bool isCurrentLeague, std::string_view leagueName, AssetId<Sprite> leagueIcon,
                                       int32_t turretScore, int32_t platformScore, int32_t platformSeconds) {
    for (const Ref<SceneObject>& visual : _currentVisual)
        if (visual)
            visual->SetActive(isCurrentLeague);
    for (const Ref<SceneObject>& visual : _defaultVisual)
        if (visual)
            visual->SetActive(!isCurrentLeague);
    SetText(_leagueName, leagueName);
    if (_leagueIcon) {
        // A league without an icon shows none rather than a blank square.
        const Ptr<Sprite> icon = leagueIcon.Valid() ? Ptr<Sprite>(Load(leagueIcon)) : nullptr;
        _leagueIcon->SetSprite(icon);
        // Set in both directions, so that an icon hidden for one league comes back when the page
        // is refilled with a league that has one.
        _leagueIcon->Node().SetActive(icon != nullptr);
    }
    // Turret and platform scores share this one format, so a change to it shows in both labels;
    // the time has a separate format.
    const std::string reward = LocalizedOrKey(_currencyRewardFormat);
    SetText(_turretScore, Args(reward, turretScore));
    SetText(_platformScore, Args(reward, platformScore));
    SetText(_platformTime, Args(LocalizedOrKey(_platformTimeFormat), platformSeconds));
}

// A page of the league strip.

void TournamentCoreRewardScrollItem::Describe(Fields<TournamentCoreRewardScrollItem>& f) {
    f.Base<Component>();
    f("_prefab", &TournamentCoreRewardScrollItem::_prefab);
    f("_content", &TournamentCoreRewardScrollItem::_content);
}

// Takes the strip's untyped data. Null or an object of another type leaves the page as it is,
// including what it showed before.
void TournamentCoreRewardScrollItem::SetData(const Ptr<Object>& data) {
    const Ptr<TournamentLeagueRewardData> league = data.As<TournamentLeagueRewardData>();
    if (!league)
        return;
    // Spawns only while there is no view; later calls go straight to the refill below. If the
    // prefab does not load, instance stays null, the method returns, and the next call tries
    // again.
    if (!_view) {
        const Ref<SceneObject> original = Load(_prefab.Id());
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        // Without a content object the league page is placed directly under this page's own node.
        const Ref<SceneObject> parent = _content ? _content : Ref<SceneObject>(&Node());
        const Ref<SceneObject> instance = !original ? nullptr : SpawnOrInstantiate(pool, original, parent);
        _view = instance ? instance->GetComponent<TournamentCoreRewardItem>() : nullptr;
        // A spawned object without the expected component is given back at once. Since _view stays
        // null, each later call would spawn another one, and they would pile up under the parent
        // if they were kept.
        if (!_view) {
            DestroyOrMoveToPool(instance);
            return;
        }
    }
    _view->SetData(league->IsCurrentLeague, league->LeagueName, league->LeagueIcon, league->TurretScore,
                   league->PlatformScore, league->PlatformSeconds);
}

// The exchange empties _view before its node is given back, so no reference to a pooled or
// destroyed item remains. A second OnClose then does nothing, and a SetData after closing spawns a
// new view.
void TournamentCoreRewardScrollItem::OnClose() {
    if (_view)
        DestroyOrMoveToPool(Ref<SceneObject>(&std::exchange(_view, nullptr)->Node()));
}

// Turns the target's position inside the content into a scroll offset. A row 240 units below the
// content's origin has y = -240, so the content moves to y = 240. A row at y = 30 would give -30,
// which is raised to 0. The horizontal offset is kept.
void ScrollRowToTop(const Ref<SceneObject>& content, const SceneObject& target) {
    if (!content)
        return;
    RectTransform& rect = RectTransform::Of(*content);
    // The rebuild has to come before the position is read; rows that were just added or resized
    // might otherwise still report their old places.
    CanvasSystem::RebuildNow(rect);
    const Vector3 inContent = content->InverseTransformPoint(target.Position());
    const Vector2 at = rect.AnchoredPosition();
    rect.SetAnchoredPosition({at.x, std::max(-inContent.y, 0.0f)});
}

} // namespace corvane
