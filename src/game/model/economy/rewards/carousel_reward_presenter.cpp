/*
 * Builds the strip of candidates for a roulette and hands it to the view together with the rewards
 * actually won. The strip comes either from the loot's sorted list or from its weights, and both
 * ways leave out items whose condition fails. Presenters made from a loot build the strip in the
 * constructor, so conditions are judged then and not when the window opens.
 */
#include "game/model/economy/rewards/carousel_reward_presenter.h"

#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/conditions/condition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

// Many fractional weights halve the unit down to almost nothing, and the strip would then be endless.
constexpr float SmallestUnit = 0.1f;

bool Approximately(float a, float b) {
    // The margin grows with the larger value. Against 0 that share is too small to matter, and the
    // tiny fixed floor makes the test practically one for exact zero.
    return std::abs(a - b) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

bool Even(float x) {
    // Fractions count as odd: 0.5 leaves 0.5, not 0.
    return Approximately(std::fmod(x, 2.0f), 0);
}

bool Holds(const LootItem& item) {
    return !item.Condition || item.Condition->Check();
}

} // namespace

float RollStrip::Divisor(float a, float b) {
    if (Approximately(a, 0))
        return b;
    if (Approximately(b, 0) || Approximately(a, b))
        return a;
    if (Approximately(a, 1) || Approximately(b, 1))
        return 1;
    // The binary form of the greatest common divisor, where k gathers the shared factors of two.
    // For 12 and 8: 6 and 4 with k 2, 3 and 2 with k 4, then 3 and 1, 1 and 1, 0 and 1, which
    // gives 4.
    float k = 1;
    while (!Approximately(a, 0) && !Approximately(b, 0)) {
        const bool evenA = Even(a), evenB = Even(b);
        if (evenA && evenB) {
            k *= 2;
            a /= 2;
            b /= 2;
        } else if (evenA) {
            a /= 2;
        } else if (evenB) {
            b /= 2;
        } else {
            const float smaller = std::min(a, b), larger = std::max(a, b);
            // The difference of two odd numbers is even and keeps their common divisor, so it can
            // be halved at once. Fractions work too: 2.5 and 1.5 become 0.5 and 1.5, and end at
            // 0.5.
            a = (larger - smaller) / 2;
            b = smaller;
        }
    }
    return Approximately(a, 0) ? k * b : k * a;
}

std::vector<RewardSlotData> RollStrip::Generated(const RewardLoot& loot) {
    struct Entry {
        Ptr<IRewardObject> Reward;
        float Weight = 0;
        int32_t Count = 0;
    };
    std::vector<Entry> entries;
    for (const LootItem& item : loot.Items) {
        const Ptr<IRewardObject> reward = item.RewardObject.Load();
        if (!reward || !Holds(item))
            continue;
        // A chance of 0.25 becomes 25, while a weight of 3 stays 3. A chance of 0.004 rounds to 0
        // and adds nothing to the strip.
        const float weight = item.ChanceOrWeight < 1 ? std::nearbyint(item.ChanceOrWeight * 100) : item.ChanceOrWeight;
        const auto same = std::ranges::find(entries, reward, &Entry::Reward);
        if (same != entries.end())
            same->Weight += weight;
        else
            entries.push_back({reward, weight});
    }
    if (entries.empty())
        return {};
    float unit = std::ranges::min(entries, {}, &Entry::Weight).Weight;
    for (const Entry& entry : entries)
        unit = Divisor(std::min(unit, entry.Weight), std::max(unit, entry.Weight));
    // The floor also keeps the division below away from zero when every weight has rounded to 0;
    // the counts are then 0 and the strip is empty.
    unit = std::max(unit, SmallestUnit);
    int32_t passes = 0;
    for (Entry& entry : entries) {
        entry.Count = static_cast<int32_t>(std::nearbyint(entry.Weight / unit));
        passes = std::max(passes, entry.Count);
    }
    std::vector<RewardSlotData> strip;
    // Counts of 3, 1 and 2 for A, B and C give A B C, A C, A, so copies of a frequent reward are
    // spread out at first rather than lying in one block.
    for (int32_t pass = 0; pass < passes; ++pass)
        for (const Entry& entry : entries)
            if (entry.Count > pass)
                strip.push_back({entry.Reward, entry.Reward->GetSlotData()});
    return strip;
}

std::vector<RewardSlotData> RollStrip::Sorted(const RewardLoot& loot) {
    std::vector<RewardSlotData> strip;
    if (!loot.SortedRewards)
        return strip;
    for (const IRewardObjectLinkSafe& link : *loot.SortedRewards) {
        // A sorted link needs an item in the loot with the same config id whose condition holds. A
        // link listed twice yields two slots.
        const bool available = std::ranges::any_of(loot.Items, [&](const LootItem& item) {
            return item.RewardObject.ConfigId() == link.ConfigId() && Holds(item);
        });
        if (const Ptr<IRewardObject> reward = available ? link.Load() : nullptr)
            strip.push_back({reward, reward->GetSlotData()});
    }
    return strip;
}

CarouselRewardPresenter::CarouselRewardPresenter(std::vector<CarouselReward> rewards, const RewardLoot& loot)
    : _rewards(std::move(rewards)) {
    // Decided before conditions are checked: a sorted list whose items all fail gives an empty
    // strip, not a generated one.
    const bool sorted = loot.UseSortedRewards && loot.SortedRewards && !loot.SortedRewards->empty();
    _fakeRewards = sorted ? RollStrip::Sorted(loot) : RollStrip::Generated(loot);
}

void CarouselRewardPresenter::OnOpen(ICarouselRewardView& view) {
    // The view receives copies, so the presenter keeps its own lists.
    view.SetRollRewards(_fakeRewards);
    view.SetRewards(_rewards);
}

} // namespace corvane
