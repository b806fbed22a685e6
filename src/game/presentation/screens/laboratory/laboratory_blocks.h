#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace corvane {

class Label;
class LimiterConfig;
class ProgressBar;

// The safe share of the carrier's store at each laboratory level, level 1 first.
namespace LabSafe {
// None, with the error logged, for a level that the table does not describe, 0 and below included.
std::optional<int32_t> At(int32_t labLevel);
// "{0}% <size=12><sprite=9></size>"
std::string Text(int32_t percent);
// The limiter of the tech points' store, or none.
Ptr<LimiterConfig> TechPointsLimiter();
} // namespace LabSafe

// The safe share now and what the next laboratory level adds to it.
class LaboratoryNextLevelBlock final : public Component {
public:
    static void Describe(Fields<LaboratoryNextLevelBlock>& f);

    // `level` is the level reached or to reach; the bar shows the one before it and the gain.
    void SetData(int32_t level, int32_t maxLevel);

private:
    Ref<ProgressBar> _progress;
};

// The laboratory's level and its safe share against the highest level's.
class LabLevelBlock final : public Component {
public:
    static void Describe(Fields<LabLevelBlock>& f);

    void UpdateInfo(int32_t labLevel, int32_t maxLevel);

private:
    Ref<Label> _labLevel;
    std::string _levelFormat;
    Ref<ProgressBar> _safe;
};

// The core level that the player must reach first, with the way to the core.
class LabCoreUpgradeBlock final : public Component {
public:
    static void Describe(Fields<LabCoreUpgradeBlock>& f);

    // For the laboratory's upgrade: the core level whose store holds its price; otherwise the next core level, when
    // its store is larger. True when it ends up shown.
    bool CheckUpgrade(bool forUnlock);
    void SetActive(bool status) { EnableAll(status); }
    void EnableAll(bool status);

private:
    bool ShowNeeded(int32_t coreLevel);
    bool Hide();

    Ref<SceneObject> _plate;
    Ref<Label> _coreText;
    Ref<SceneObject> _coreButton;
};

} // namespace corvane
