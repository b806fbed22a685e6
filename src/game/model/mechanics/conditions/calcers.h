#pragma once

#include "game/ground/foundation/device/device_language.h"
#include "game/model/mechanics/conditions/calcer_condition.h"

#include <optional>
#include <vector>

namespace corvane {

// The levels that the owned drones can still gain, summed.
class AvailableDronesLevelCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<AvailableDronesLevelCalcerConfig>& f);
};

// The levels that the owned ships can still gain, summed.
class AvailableShipsLevelCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<AvailableShipsLevelCalcerConfig>& f);
};

// The scores of the passes that run now, summed.
class BattlePassScoresCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<BattlePassScoresCalcerConfig>& f);
};

// The seconds of the carrier's shield still to come; 0 once it is down.
class CarrierShieldTimeCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<CarrierShieldTimeCalcerConfig>& f);
};

// How many of the latest raids on the carrier destroyed every platform that was up, in a row from the newest.
class FullRobberyCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<FullRobberyCalcerConfig>& f);
};

// The best rank among the owned ships, by its number; -1 without a ship.
class MaxPlayerShipRankCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<MaxPlayerShipRankCalcerConfig>& f);
};

// The platforms that the player owns.
class PlatformsCountCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<PlatformsCountCalcerConfig>& f);
};

// The carrier's stages that hold a platform.
class StagesCountCalcerConfig final : public CalcerConfig {
public:
    float Calc(IContainer& container) const override;
    Token Subscribe(Action callback, IContainer& container) const override;

    static void Describe(Fields<StagesCountCalcerConfig>& f);
};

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

// 1 while some product of the offer's slots is available, else 0.
class StoreItemsAvailableCalcerConfig final : public ClientCalcerConfig {
public:
    MultiOfferStoreConfigLinkSafe OfferConfig;

    float Calc() const override;

    static void Describe(Fields<StoreItemsAvailableCalcerConfig>& f);
};

} // namespace corvane
