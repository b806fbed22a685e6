/*
 * Fills a localized format with the letter and colour of two ranks, the one held and then the one
 * offered; a rank without info is coloured white, so the format gets its four values regardless.
 */
#include "game/presentation/screens/offers/evolution_rank_text.h"

#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/mechanic_config.h"

namespace corvane {
namespace {

std::string RankHex(Rank rank) {
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(rank);
    return ColorUtility::ToRGBHex(info ? info->RankColor : Color::White);
}

} // namespace

std::string EvolutionRankText(std::string_view format, Rank from, Rank to) {
    return Localized(format, RankExtension::GetLetter(from), RankHex(from), RankExtension::GetLetter(to), RankHex(to));
}

} // namespace corvane
