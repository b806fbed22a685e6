#pragma once

#include "game/foundation/device/device_language.h"
#include "game/mechanics/conditions/calcer_condition.h"

#include <optional>
#include <vector>

namespace corvane {

// The carrier's core level.
class CoreLevelCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<CoreLevelCalcerConfig>& f);
};

// The laboratory's level.
class LabLevelCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<LabLevelCalcerConfig>& f);
};

// The lowest level among the player's technologies; 0 without any.
class MinTechnologyLevelCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<MinTechnologyLevelCalcerConfig>& f);
};

// The stars earned in a chapter of the modes, summed. A mode that the player does not have adds none.
class StarsCalcerConfig final : public CalcerConfig {
public:
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    int32_t Chapter = 0;

    float Calc(IContainer& container) const override;
    // Heard after every battle.
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<StarsCalcerConfig>& f);
};

// 1 when the text language is one of the list, else 0.
class LocalisationCalcerConfig final : public ClientCalcerConfig {
public:
    std::optional<std::vector<DeviceLanguage>> Languages;

    float Calc() const override;

    static void Describe(Fields<LocalisationCalcerConfig>& f);
};

} // namespace corvane
