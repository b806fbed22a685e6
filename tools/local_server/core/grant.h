#pragma once

#include "game/ground/connection/data/reward_records.h"
#include "local_server/core/turn.h"

#include <exception>
#include <typeindex>

namespace corvane {

class Condition;
class IRewardObject;
class TurretProvider;
enum class Rank : int32_t;

// The one routine that grants every reward, by the client's rules: alternatives and limit conditions first, then the
// kind's own grant. Containers grant all they hold, a chance box is rolled, a loot draws its Count entries by weight
// (its default when none qualifies), an item loot and a queue box draw one. Currencies stop at their limiter. The
// limits that a reward names are raised with it.
//
// Each record holds the amount really granted and, in its reward resources, the definitions that led to it, outermost
// first. A kind that grants something of its own registers itself beside its code:
//
//     const Grant::Kind<RewardItem> items([](Grant::Context& grant, const RewardItem& reward) { ... });
namespace Grant {

struct Context {
    Turn& Turn;
    // The definitions from the outermost to the one being granted.
    std::vector<ResourceId> Sources;
    std::vector<Ptr<RewardResponse>> Records;

    // Adds a record that the current definitions led to.
    void Add(Ptr<RewardResponse> record);
};

using Granter = std::function<void(Context&, const IRewardObject&)>;
// Beside the base rule, which switches while the reward's alternative condition holds.
using AlternativeTest = std::function<bool(Context&, const IRewardObject&)>;

// Registers the grant of one class, which its subclasses do not inherit.
void Register(std::type_index kind, Granter granter, AlternativeTest needsAlternative = {});

template <class T>
class Kind {
public:
    explicit Kind(std::function<void(Context&, const T&)> granter,
                  std::function<bool(Context&, const T&)> needsAlternative = {}) {
        AlternativeTest test;
        if (needsAlternative)
            test = [needsAlternative](Context& context, const IRewardObject& reward) {
                return needsAlternative(context, static_cast<const T&>(reward));
            };
        Register(
            typeid(T),
            [granter = std::move(granter)](Context& context, const IRewardObject& reward) {
                granter(context, static_cast<const T&>(reward));
            },
            std::move(test));
    }
};

// Refuses a kind that the server cannot grant yet, and then changes nothing.
std::vector<Ptr<RewardResponse>> Reward(Turn& turn, const IRewardObject& reward);
// Grants at once, like Reward, but holds back what the grants push until Release, for a caller whose own event
// tells of them and must go out first. A refusal still changes nothing.
class Deferred {
public:
    explicit Deferred(Turn& turn) : _turn(turn), _unwinding(std::uncaught_exceptions()) {}
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;
    // What is still held goes out now, unless the turn is being refused.
    ~Deferred() noexcept(false);

    // Adds the records of the reward to Records.
    void Add(const IRewardObject& reward);
    const std::vector<Ptr<RewardResponse>>& Records() const { return _records; }
    // The held pushes go out, in the order in which they were made.
    void Release();

private:
    Turn& _turn;
    int _unwinding;
    Turn::HeldPushes _held;
    std::vector<Ptr<RewardResponse>> _records;
};

// Inside another grant, as one of its parts.
void Part(Context& context, const IRewardObject& reward);

// A platform of these configs, for the platform rewards to call: into the stock, or onto the stage `stageIndex`
// when it is 0 or more. Pushes "PlatformCreate", for a stage also "CarrierUpdate", and records what was made.
void Platform(Context& context, ResourceId geometry, ResourceId stats, int32_t level, int32_t stageIndex);
// Puts a turret into the player's stock unless the player has it already, tells the client, and records it as given
// by `box` when a turret box drew it.
void Turret(Context& context, ResourceId turret, ResourceId box = {});
// A turret box: a turret of that rank from the provider's entries at the player's core level that the player does not
// have yet, drawn by weight of none; once the player has them all, the provider's alternative instead.
void TurretFromBox(Context& context, const TurretProvider& provider, Rank rank, ResourceId box);
// Owned, or free and unlocked at the player's core level.
bool HasTurret(Turn& turn, ResourceId turret);

// Judged against the account: an absent condition holds.
bool Holds(Turn& turn, const Condition* condition);

} // namespace Grant
} // namespace corvane
