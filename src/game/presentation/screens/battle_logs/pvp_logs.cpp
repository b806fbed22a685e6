/*
 * Shows the latest raids on the player's carrier in a given set of rows and repaints them whenever
 * the battle log manager announces a change. Repaint hands each row its defence record, decides
 * whether the rows or the loading panel are visible, and starts the entrance once the logs count
 * as shown. Each row runs its own tween, which has to follow SetData because it takes the name's
 * colour from the label. One static flag, shared by every panel, keeps the slide from playing
 * again until ResetLoaded.
 */
#include "game/presentation/screens/battle_logs/pvp_logs.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/presentation/screens/battle_logs/robbery_results.h"

#include <algorithm>

namespace corvane {

// _log, _entrance, _offset, _applied and _nameColor are left out: SetData and the entrance set
// them at run time.
void PVPLogItem::Describe(Fields<PVPLogItem>& f) {
    f.Base<Component>();
    f("_flag", &PVPLogItem::_flag);
    f("_name", &PVPLogItem::_name);
    f("_defaultNameColor", &PVPLogItem::_defaultNameColor);
    f("_newNameColor", &PVPLogItem::_newNameColor);
    f("_platformResult", &PVPLogItem::_platformResult);
    f("_renderers", &PVPLogItem::_renderers);
}

const Registered<PVPLogItem> registeredItem;

void PVPLogItem::SetData(const Ptr<PVPDefenceLogMission>& log, bool isNew) {
    _log = log;
    Node().SetActive(static_cast<bool>(log));
    if (!log)
        return;
    if (_flag && log->Enemy)
        _flag->Sprite = Load(CountryId(log->Enemy->Country).Icon().Id());
    if (_name) {
        // A name is the player's own writing: its angle brackets are no tags.
        _name->SetRich(false);
        _name->SetText(log->Enemy ? log->Enemy->Nickname.value_or("") : "");
        _name->SetColor(isNew ? _newNameColor : _defaultNameColor);
    }
    if (_platformResult)
        _platformResult->SetData(log->DestroyedPlatforms, false);
}

void PVPLogItem::PlayVisible(int32_t index) {
    Tweens::Kill(_entrance);
    Node().SetActive(true);
    const Ref<SceneObject> node(&Node());
    // The row starts to the right of its place and flat, and its offset goes, so that a layout that moves the row
    // meanwhile keeps its say.
    _offset = Vector3{EntranceOffset, 0, -node->LocalPosition().z};
    _applied = Vector3{};
    _nameColor = _name ? _name->Color() : Color::White;
    // Applied at once and not on the first tick: row 2 waits 2 * 0.2 = 0.4 s, and until then it
    // must be transparent and at zero scale, not in full view.
    ShowEntrance(0);
    const Ref<PVPLogItem> self(this);
    _entrance = Tweens::Between(Ref<Object>(this), 0.0f, 1.0f, EntranceSeconds, [self](float t) {
                    if (self)
                        self->ShowEntrance(t);
                })->SetDelay(static_cast<float>(index) * EntranceInterval);
}

void PVPLogItem::ShowEntrance(float t) {
    for (const Ref<SpriteRenderer>& sprite : _renderers)
        if (sprite)
            sprite->Color = Color::White.WithAlpha(t);
    if (_name)
        _name->SetColor(_nameColor.WithAlpha(_nameColor.a * t));
    const Vector3 offset = _offset * (1 - t);
    // Takes back the previous step's offset before adding the new one. A row at x = 100 stands at
    // 140 for t = 0, at 130 for t = 0.25 and at 100 for t = 1.
    Node().SetLocalPosition(Node().LocalPosition() - _applied + offset);
    _applied = offset;
    Node().SetLocalScale(Vector3::One * t);
}

// A row hidden during its entrance stands where it belongs, so that the repaints after it, which show rows at once,
// do not show it shrunk to nothing.
void PVPLogItem::OnDisable() {
    // A row that has never played still has _nameColor at white, so running the last step on it
    // would repaint its name.
    if (!_entrance)
        return;
    Tweens::Kill(_entrance);
    ShowEntrance(1);
}

void PVPLogs::Describe(Fields<PVPLogs>& f) {
    f.Base<Component>();
    f("_items", &PVPLogs::_items);
    f("_emptyList", &PVPLogs::_emptyList);
    f("_loadingPanel", &PVPLogs::_loadingPanel);
}

const Registered<PVPLogs> registeredLogs;

void PVPLogs::OnEnable() {
    Repaint();
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->PVPLogsChangedEvent.Add(this, &PVPLogs::Repaint);
}

void PVPLogs::OnDisable() {
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->PVPLogsChangedEvent.RemoveAll(this);
}

void PVPLogs::Repaint() {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!logs)
        return;
    const bool shown = logs->NewLogsShowed();
    const std::vector<Ptr<PVPDefenceLogMission>>& newLogs = logs->NewLogs();
    const std::vector<Ptr<PVPDefenceLogMission>>& defences = logs->Defences();
    const bool wasLoaded = _loaded;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Ref<PVPLogItem>& item = _items[i];
        if (!item)
            continue;
        // With 5 rows and 3 defences, rows 3 and 4 get a null log and hide.
        const bool inside = i < defences.size();
        const Ptr<PVPDefenceLogMission> log = inside ? defences[i] : nullptr;
        item->SetData(log, log && std::ranges::find(newLogs, log) != newLogs.end());
        // Overrules the activation in SetData: while new raids wait to be shown, even the rows of
        // old ones stay hidden. With no new raids the rows appear at once.
        item->Node().SetActive(inside && (shown || newLogs.empty()));
    }
    if (shown && !wasLoaded) {
        // The rows slide in to where the layout puts them, so the layout comes first.
        if (const Ref<RectTransform> rect = Node().GetComponent<RectTransform>())
            CanvasSystem::RebuildNow(*rect);
        for (size_t i = 0; i < _items.size() && i < defences.size(); ++i)
            if (_items[i])
                _items[i]->PlayVisible(static_cast<int32_t>(i));
        // Set even when there was no defence to slide in, so rows that arrive later in the run
        // simply appear.
        _loaded = true;
    }
    if (_emptyList)
        _emptyList->SetActive(defences.empty());
    if (_loadingPanel)
        _loadingPanel->SetActive(!shown && !newLogs.empty());
}

} // namespace corvane
