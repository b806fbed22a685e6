// Promo codes. The codes live here alone, not in the content that clients load. A refusal is an answer with its
// reason, never an error, which would end in the client's restart question.

#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/rewards/reward_object.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace corvane {
namespace {

struct Promocode {
    std::string_view Code;
    std::string_view Reward; // A reward config, by its place among the configs.
    int64_t Until;           // Unix seconds; 0 never ends.
};

constexpr std::array Promocodes{
    Promocode{"PILOTWELCOME", "rewards/CrystalFifty", 0},
    Promocode{"OLDPILOT2029", "rewards/CrystalFifty", 1735689600}, // Ended on 2025-01-01.
};

// The client sends the code as the player typed it once cleaned; an upper-case form is matched here all the same.
std::string Normalized(std::string_view code) {
    std::string text(code);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void ActivatePromocode(Turn& turn, const ActivatePromocodeRequest& request, ActivatePromocodeResponse& answer) {
    answer.Response = ActivatePromocodeResponse::Data{};
    ActivatePromocodeResponse::Data& data = *answer.Response;
    data.Rewards.emplace();
    const std::string code = Normalized(request.code ? std::string_view(*request.code) : std::string_view());
    const auto found =
        std::find_if(Promocodes.begin(), Promocodes.end(), [&](const Promocode& entry) { return entry.Code == code; });
    if (found == Promocodes.end()) {
        data.Result = PromocodeFailReason::NotExists;
        return;
    }
    const int32_t uid = turn.Me().Uid();
    if (turn.Store().HasUsedPromocode(uid, found->Code)) {
        data.Result = PromocodeFailReason::AlreadyUsed;
        return;
    }
    if (found->Until != 0 && TimeUtils::ToUnixTime(turn.Now) >= found->Until) {
        data.Result = PromocodeFailReason::Expired;
        return;
    }
    const Ptr<IRewardObject> reward = ConfigId<IRewardObject>(ConfigUtils::IdOf(found->Reward)).Load();
    Require(reward != nullptr, "A promo code names a reward that the server does not know");
    for (Ptr<RewardResponse>& record : Grant::Reward(turn, *reward))
        data.Rewards->push_back(std::move(record));
    turn.Store().UsePromocode(uid, found->Code);
    data.Result = PromocodeFailReason::None;
}

const Handlers handlers(ActivatePromocode);

} // namespace
} // namespace corvane
