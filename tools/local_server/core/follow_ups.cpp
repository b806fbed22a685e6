/*
 * Keeps one table of follow-ups for the whole process, sorted by rank, which the constructor fills
 * and Run and Next walk. Each entry carries a bit mask of its moments, and both walks skip entries
 * that lack the moment asked for.
 */
#include "local_server/core/follow_ups.h"

#include "base/format.h"

#include <algorithm>

namespace corvane {
namespace {

struct Entry {
    std::string_view Name;
    int32_t Rank;
    uint32_t Moments; // One bit for each.
    FollowUp::Follow Follow;
    FollowUp::NextTurn Next;

    bool At(Moment moment) const { return (Moments >> static_cast<uint32_t>(moment)) & 1; }
};

// By rank.
std::vector<Entry>& Table() {
    // Built on first use, so that global FollowUp objects in other source files can register in
    // whatever order they are constructed.
    static std::vector<Entry> table;
    return table;
}

} // namespace

FollowUp::FollowUp(std::string_view name, int32_t rank, std::initializer_list<Moment> at, Follow follow,
                   NextTurn next) {
    Entry entry{.Name = name, .Rank = rank, .Moments = 0, .Follow = follow, .Next = next};
    for (const Moment moment : at)
        entry.Moments |= 1u << static_cast<uint32_t>(moment);
    std::vector<Entry>& table = Table();
    // Finds the first entry whose rank is not lower, so 200 goes in before 300, and an equal rank
    // turns up exactly here.
    const auto place = std::ranges::lower_bound(table, rank, {}, &Entry::Rank);
    // The order of registration is the linker's, so a tie would leave the order of the events to it.
    if (place != table.end() && place->Rank == rank)
        throw KeyError(Args("The follow-ups {0} and {1} have the same rank {2}", place->Name, name, rank));
    table.insert(place, entry);
}

void FollowUp::Run(Turn& turn, const Occasion& occasion) {
    for (const Entry& entry : Table())
        if (entry.At(occasion.When))
            entry.Follow(turn, occasion);
}

DateTime FollowUp::Next(Turn& turn, Moment moment) {
    DateTime next = DateTime::MaxValue;
    for (const Entry& entry : Table())
        if (entry.At(moment) && entry.Next)
            next = std::min(next, entry.Next(turn));
    return next;
}

} // namespace corvane
