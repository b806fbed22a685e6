/*
 * Times the full decoding of a large login answer against a bare Boost.JSON parse of the same
 * text, and gives the one over the other. A made-up player with long lists is written out as JSON
 * once, before the timing, and both sides then read that one string. Each side checks its result
 * and throws, so a run that lost data or failed to parse gives no figure.
 */
#include "figure.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/responses/session_responses.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/request_serializer.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

constexpr size_t LeastBytes = 500'000;
constexpr int ItemCount = 1500;
constexpr int ModeCount = 30;
constexpr int PointsInMode = 60;
constexpr int OtherCount = 400;

Ptr<ServerData> LateGamePlayer() {
    const DateTime now(2024, 5, 1, 12, 30);
    // Ids repeat across the lists, since each list counts from zero: id(3) is 1'000'000'010 for an
    // item, a mode and a quest alike.
    const auto id = [](int number) { return ResourceId(1'000'000'007u + static_cast<uint32_t>(number)); };
    const auto data = Make<ServerData>();
    data->player.emplace().Nickname = "Vega";

    data->items.emplace();
    // Levels of 5'000'000'000 and up put the item ids past the range of 32 bits.
    for (int i = 0; i < ItemCount; ++i)
        data->items->push_back({id(i), {}, Rank::S, i % 80, 0.5f, ItemId(5'000'000'000 + i), 1, i * 7, now});

    data->modes.emplace();
    for (int i = 0; i < ModeCount; ++i) {
        std::vector<Ptr<ServerData::MapModePoint>> points;
        // Points are numbered from 1, and 30 modes of 60 make 1800 in all.
        for (int number = 1; number <= PointsInMode; ++number)
            points.emplace_back(Make<ServerData::MapModePoint>())->number = number;
        data->modes->push_back({id(i), points, now});
    }

    data->quests.emplace();
    data->limits.emplace();
    data->rules.emplace();
    for (int i = 0; i < OtherCount; ++i) {
        data->quests->push_back({id(i), 3, now, now, false});
        data->limits->push_back({id(i), {}, 2, now});
        data->rules->emplace_back(Make<ServerData::ServerRule>())->resourceId = id(i);
    }
    return data;
}

double DecodeOverParse() {
    // The two closing braces end the response and the envelope around the model.
    const std::string text =
        R"({"request":"Login","status":"ok","error":"","response":{"model":)" + ToPlainJson(LateGamePlayer()) + "}}";
    if (text.size() < LeastBytes)
        throw StateError("The login answer is too small");

    const auto serializer = MakeRequestSerializer(RequestSerializer::Json);
    const auto decode = [&] {
        const auto answer = serializer->Deserialize(AsBytes(text)).Message.As<LoginResponse>();
        const Ptr<ServerData> model = answer->Response.value().Model;
        if (OrEmpty(model->items).size() != ItemCount)
            throw StateError("The login answer lost its items");
    };
    // The decoder reads a message into a document of its own, whose values come from one monotonic resource and go with
    // it in one go; the bare parse reads into the same kind of memory, so that the ratio is of the decoding alone and
    // not of two allocators.
    boost::json::parse_options options;
    options.max_depth = MaxWireDepth;
    const auto parse = [&] {
        // Declared before the root, whose values live in it, so that it is destroyed after them.
        boost::json::monotonic_resource memory;
        boost::json::error_code error;
        const boost::json::value root = boost::json::parse(text, error, &memory, options);
        if (error || !root.is_object())
            throw StateError("The bare parse refused the login answer");
    };
    return TimeRatio(decode, parse);
}

const Figure loginFigure("login_decode_vs_parse", "ratio", DecodeOverParse);

} // namespace
} // namespace corvane
