#pragma once

#include "base/token.h"
#include "game/model/economy/technologies/i_technology_manager.h"

namespace corvane {

class IServerManager;
class LabConfig;
class PricePoint;
struct LabLevelConfig;
struct PlayerChangedEventResponse;
struct TechnologyChangedEventResponse;

// Mirrors the technology levels and the laboratory level from the server, checks and sends upgrades.
class TechnologyManager final : public Object, public ITechnologyManager {
public:
    // What no balance reaches: the price of a level without a price point.
    static constexpr int32_t Unaffordable = 2147483647;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    int32_t LabLevel() const override { return _labLevel; }
    int32_t MaxLabLevel() const override;
    const std::vector<Ptr<TechnologyData>>& Technologies() const override { return _technologies; }
    Ptr<TechnologyData> GetData(const TechnologyConfig& config) const override;
    ItemUpgradePrice GetUpgradePrice(const TechnologyConfig& config) const override;
    void UpgradeTechnology(const TechnologyConfig& config, bool byCrystals, Action callback) override;
    void UpgradeLab(int32_t toLevel, Callback<void(bool)> callback) override;
    int32_t GetMaxAvailableTechLevel(int32_t labLevel) const override;
    const TechnologyProgressPoint* GetPoint(const TechnologyConfig& config, int32_t level) const override;
    ItemUpgradePrice GetUpgradeLabPrice() const override;
    bool CanUpgradeLab() const override;
    bool CanBeUpgrade(const TechnologyConfig& config) const override;
    bool IsLabMaxLevel() const override { return _labLevel >= MaxLabLevel(); }
    int32_t GetMaxTechLevel() const override;
    bool IsLabUnlocked() const override;
    std::string GetProgressCapCondition() const override;
    std::string GetCoreCapCondition() const override;
    std::string GetLabCapCondition() const override;
    ItemUpgradePrice GetUpgradeByCrystalsPrice(const TechnologyConfig& config) const override;
    bool CanBeUpgradeByCrystals(const TechnologyConfig& config) const override;

    // The first failing check gives its text.
    bool CanBeUpgrade(const TechnologyConfig& config, bool useCrystals, std::string& error) const;
    // The point of the level being left; null without one, or for a technology the player does not have.
    const PricePoint* GetCurrentPricePoint(const TechnologyConfig& config) const;
    // Localised texts of what is still missing; empty when nothing is.
    std::vector<std::string> GetUpgradeLabConditions() const;

private:
    // The row that describes the current lab level; null without one. A level below 1 counts as 1.
    const LabLevelConfig* CurrentRow() const;
    bool CanAfford(const ItemUpgradePrice& price, bool passWithoutData) const;
    int32_t ModeProgress() const;
    int32_t HighestValue() const;
    void OnTechnologyChanged(const TechnologyChangedEventResponse& event);
    void OnPlayerChanged(const PlayerChangedEventResponse& event);

    Ref<IServerManager> _serverManager;
    std::vector<Ptr<TechnologyData>> _technologies;
    int32_t _labLevel = 0;
    Token _technologyEvents;
    Token _playerEvents;
};

} // namespace corvane
