/*
 * Writes a rank's letter and colour either onto a label or into a rich text string, both through
 * ColorOf, so the two ways agree on the colour.
 */
#include "game/presentation/kit/widgets/text/ui_rank.h"

#include "base/fields/fields.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"

namespace corvane {
namespace {

const Registered<UIRank> registered;

Color ColorOf(Rank rank) {
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(rank);
    return info ? info->RankColor : Color::White;
}

} // namespace

void UIRank::Describe(Fields<UIRank>& f) {
    f("RankField", &UIRank::_rankField);
}

void UIRank::SetData(Rank rank) {
    if (!_rankField)
        return;
    _rankField->SetText(ToString(rank));
    _rankField->SetColor(ColorOf(rank));
}

std::string UIRank::GetRankWithFormat(Rank rank, int32_t size) {
    const std::string& format = MechanicConfig::Instance()->RankFormat;
    if (format.empty())
        return "";
    // The order of the arguments is fixed by what the format expects: colour as hex, then size,
    // then letter. Changing it here means changing RankFormat as well.
    return Localized(format, ColorUtility::ToRGBHex(ColorOf(rank)), size, ToString(rank));
}

} // namespace corvane
