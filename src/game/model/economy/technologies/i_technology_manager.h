#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/economy/technologies/technology_data.h"

#include <string>
#include <vector>

namespace corvane {

// The player's technologies and laboratory, as the server keeps them. Levels change only when the server pushes them.
class ITechnologyManager : public IManager {
public:
    // After a technology's level has changed, with it.
    Signal<const Ptr<TechnologyData>&> TechnologyChangeEvent;
    // An upgrade was refused, with the reason: a text key, or "Laboratory lvl N".
    Signal<const std::string&> TechnologyUpgradeFail;
    Signal<> LabLevelChangeEvent;

    virtual int32_t LabLevel() const = 0;
    // The smaller of the rows described and the laboratory's own maximum.
    virtual int32_t MaxLabLevel() const = 0;
    // In the order in which the laboratory lists them.
    virtual const std::vector<Ptr<TechnologyData>>& Technologies() const = 0;
    // Null for a technology that the player does not have.
    virtual Ptr<TechnologyData> GetData(const TechnologyConfig& config) const = 0;
    virtual ItemUpgradePrice GetUpgradePrice(const TechnologyConfig& config) const = 0;
    // Calls back when the server has answered, and at once after a refusal.
    virtual void UpgradeTechnology(const TechnologyConfig& config, bool byCrystals, Action callback) = 0;
    // Sends the request without a check of its own.
    virtual void UpgradeLab(int32_t toLevel, Callback<void(bool)> callback) = 0;
    virtual int32_t GetMaxAvailableTechLevel(int32_t labLevel) const = 0;
    // Null when no point is reached at that level.
    virtual const TechnologyProgressPoint* GetPoint(const TechnologyConfig& config, int32_t level) const = 0;
    virtual ItemUpgradePrice GetUpgradeLabPrice() const = 0;
    // Leaves the core condition to the screen.
    virtual bool CanUpgradeLab() const = 0;
    virtual bool CanBeUpgrade(const TechnologyConfig& config) const = 0;
    virtual bool IsLabMaxLevel() const = 0;
    // The highest level that any technology can reach.
    virtual int32_t GetMaxTechLevel() const = 0;
    virtual bool IsLabUnlocked() const = 0;
    // Empty when met.
    virtual std::string GetProgressCapCondition() const = 0;
    virtual std::string GetCoreCapCondition() const = 0;
    virtual std::string GetLabCapCondition() const = 0;
    virtual ItemUpgradePrice GetUpgradeByCrystalsPrice(const TechnologyConfig& config) const = 0;
    virtual bool CanBeUpgradeByCrystals(const TechnologyConfig& config) const = 0;
};

} // namespace corvane
