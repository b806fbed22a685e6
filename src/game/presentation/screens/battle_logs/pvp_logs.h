#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/connection/data/battle_log_records.h"

#include <vector>

namespace corvane {

class Label;
class RobberyPlatformResult;
class SpriteRenderer;
class Tween;

// A row of the lobby's raid panel: the raider's flag and name, lit while the raid is new, and each stage's fate.
class PVPLogItem final : public Component {
public:
    static constexpr float EntranceSeconds = 0.4f;
    static constexpr float EntranceInterval = 0.2f;
    static constexpr float EntranceOffset = 40;

    static void Describe(Fields<PVPLogItem>& f);

    void SetData(const Ptr<PVPDefenceLogMission>& log, bool isNew);
    // Slides the row in from the right after index intervals.
    void PlayVisible(int32_t index);

    const Ptr<PVPDefenceLogMission>& Log() const { return _log; }
    bool Entering() const { return static_cast<bool>(_entrance); }

protected:
    void OnDisable() override;

private:
    Ref<SpriteRenderer> _flag;
    Ref<Label> _name;
    Color _defaultNameColor = Color::White;
    Color _newNameColor = Color::White;
    Ref<RobberyPlatformResult> _platformResult;
    std::vector<Ref<SpriteRenderer>> _renderers;

    Ptr<PVPDefenceLogMission> _log;
    void ShowEntrance(float t);

    Ref<Tween> _entrance;
    Vector3 _offset;
    Vector3 _applied;
    Color _nameColor = Color::White;
};

// The lobby's panel of the latest raids on the player's carrier. While the history of new raids is still to be shown,
// a loading panel stands in for the rows; the first rows shown after it slide in once in a run.
class PVPLogs final : public Component {
public:
    static void Describe(Fields<PVPLogs>& f);

    void Repaint();

    const std::vector<Ref<PVPLogItem>>& Items() const { return _items; }
    // The rows have played their entrance in this run.
    static bool Loaded() { return _loaded; }
    static void ResetLoaded() { _loaded = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<PVPLogItem>> _items;
    Ref<SceneObject> _emptyList;
    Ref<SceneObject> _loadingPanel;

    static inline bool _loaded = false;
};

} // namespace corvane
