#pragma once

#include "base/token.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/conditions/equal_type.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class IContainer;

// Turns a piece of the player's live state into a number, and tells when that number may have changed.
class CalcerConfig : public ConfigBase {
public:
    virtual float Calc(IContainer& container) const = 0;
    // Calls back, without arguments, whenever the value may have changed, until the token is disposed.
    virtual Token Subscribe(Action callback, IContainer& container) const = 0;

    static void Describe(Fields<CalcerConfig>& f);

protected:
    CalcerConfig() = default;
};

// A number of state that changes without notice, such as the text language.
class ClientCalcerConfig : public ConfigBase {
public:
    virtual float Calc() const = 0;

    static void Describe(Fields<ClientCalcerConfig>& f);

protected:
    ClientCalcerConfig() = default;
};

namespace CalcerComparison {
// The tolerance of every comparison: values this close count as equal.
inline constexpr float DELTA = 0.001f;
// Whether the calculated value stands to the configured one as the type says. NaN and unknown types never hold.
bool Holds(EqualType type, float actual, float value);
} // namespace CalcerComparison

// Compares what a calculator gives with a configured value.
class CalcerCondition final : public BaseCondition {
public:
    static constexpr float DELTA = CalcerComparison::DELTA;

    corvane::EqualType EqualType = corvane::EqualType::Less;
    CalcerLinkSafe CalcerConfig;
    float Value = 1;

    // Throws when the calculator's config is missing.
    bool Check() const;

    static void Describe(Fields<CalcerCondition>& f);
};

// The same comparison over a client calculator.
class ClientCalcer final : public BaseCondition {
public:
    static constexpr float DELTA = CalcerComparison::DELTA;

    corvane::EqualType EqualType = corvane::EqualType::Less;
    ClientCalcerLinkSafe CalcerConfig;
    float Value = 1;

    bool Check() const;

    static void Describe(Fields<ClientCalcer>& f);
};

} // namespace corvane
