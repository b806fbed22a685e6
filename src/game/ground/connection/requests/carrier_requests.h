/*
 * Defines the messages by which the client changes the player's carrier or asks for a carrier to
 * fight. Each request names the class of its answer as the argument of RequestBase, and its
 * constructor hands the action and the callback to that base. When the answer arrives,
 * RequestBase::Done checks its class and passes it to the callback. The request's own fields stay
 * public, and Describe lists them for the wire.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/connection/responses/mission_responses.h"

// The requests about the player's carrier.

namespace corvane {

// Shared by PlatformUpdateRequest and SelfAttackRequest, which wrap it in an optional so that a
// slot of their arrays can be empty.
struct CarrierStageData {
    // Starts as 0, which is a real platform and not PlatformId::Invalid, so it has to be set.
    PlatformId platformId;
    WireArray<ResourceId> turrets; // In the platform's order.

    static void Describe(Fields<CarrierStageData>& f);
};

// One platform for each stage; the invalid id for an empty one.
struct CarrierUpdateRequest : RequestBase<CarrierUpdateResponse> {
    // The position is the stage: {4, -1, 7} leaves the second stage empty. An empty stage must be
    // written as PlatformId::Invalid, since a default PlatformId is 0 and names a platform.
    WireArray<PlatformId> stages;

    // The default for stages is an absent array, which on the wire differs from an empty one. The
    // constructor is explicit so that an array does not turn into a request unnoticed.
    explicit CarrierUpdateRequest(WireArray<PlatformId> stages = {}, Reply callback = {})
        : RequestBase(RequestAction::CarrierUpdateRequest, std::move(callback)), stages(std::move(stages)) {}
    static void Describe(Fields<CarrierUpdateRequest>& f);
};

struct PlatformUpdateRequest : RequestBase<PlatformUpdateResponse> {
    // Absence has two levels here: the whole array may be missing, or a single element in it.
    WireArray<std::optional<CarrierStageData>> platforms;

    explicit PlatformUpdateRequest(WireArray<std::optional<CarrierStageData>> platforms = {}, Reply callback = {})
        : RequestBase(RequestAction::PlatformUpdateRequest, std::move(callback)), platforms(std::move(platforms)) {}
    static void Describe(Fields<PlatformUpdateRequest>& f);
};

struct SellPlatformRequest : RequestBase<SellPlatformResponse> {
    // One request can name several platforms.
    WireArray<PlatformId> platformIds;

    explicit SellPlatformRequest(WireArray<PlatformId> platformIds = {}, Reply callback = {})
        : RequestBase(RequestAction::SellPlatformRequest, std::move(callback)), platformIds(std::move(platformIds)) {}
    static void Describe(Fields<SellPlatformRequest>& f);
};

struct UpgradePlatformEnergyRequest : RequestBase<UpgradePlatformEnergyResponse> {
    PlatformId platformId;

    // The default is platform 0, not an invalid id, so a sender has to pass the platform it means.
    explicit UpgradePlatformEnergyRequest(PlatformId platformId = {}, Reply callback = {})
        : RequestBase(RequestAction::UpgradePlatformEnergyRequest, std::move(callback)), platformId(platformId) {}
    static void Describe(Fields<UpgradePlatformEnergyRequest>& f);
};

// The client never sends it.
struct RestorePlatformRequest : RequestBase<RestorePlatformResponse> {
    explicit RestorePlatformRequest(Reply callback = {})
        : RequestBase(RequestAction::RestorePlatform, std::move(callback)) {}
};

// The client never sends it.
struct StageUnlockRequest : RequestBase<StageUnlockResponse> {
    // Has no initializer of its own; the constructor sets it, to 0 if nothing is passed.
    int32_t stage;

    explicit StageUnlockRequest(int32_t stage = {}, Reply callback = {})
        : RequestBase(RequestAction::StageUnlock, std::move(callback)), stage(stage) {}
    static void Describe(Fields<StageUnlockRequest>& f);
};

struct CoreLevelUpgradeRequest : RequestBase<CoreLevelUpgradeResponse> {
    // Signed and sent as given, with no check of its range here.
    int32_t delta;

    explicit CoreLevelUpgradeRequest(int32_t delta = {}, Reply callback = {})
        : RequestBase(RequestAction::CoreLevelUpgradeRequest, std::move(callback)), delta(delta) {}
    int32_t Delta() const { return delta; }
    static void Describe(Fields<CoreLevelUpgradeRequest>& f);
};

// After a rewarded video.
struct ApplyCoreRewardRequest : RequestBase<ApplyCoreRewardResponse> {
    // With the default, empty callback, Done does not check the class of the answer.
    explicit ApplyCoreRewardRequest(Reply callback = {})
        : RequestBase(RequestAction::ApplyCoreRewardRequest, std::move(callback)) {}
};

struct CollectWreckagesRequest : RequestBase<CollectWreckagesResponse> {
    explicit CollectWreckagesRequest(Reply callback = {})
        : RequestBase(RequestAction::CollectWreckagesRequest, std::move(callback)) {}
    // Hides the Describe inherited from IRequest, to give the request its own text.
    static void Describe(Fields<CollectWreckagesRequest>& f);
};

// A test flight against the player's own carrier. A stage without a complete platform is absent.
struct SelfAttackRequest : RequestBase<SelfAttackResponse> {
    // An absent element keeps its place, so the third stage stays at index 2 when the second is
    // missing. CarrierUpdateRequest marks an empty stage by the invalid id instead.
    WireArray<std::optional<CarrierStageData>> stages;

    explicit SelfAttackRequest(WireArray<std::optional<CarrierStageData>> stages = {}, Reply callback = {})
        : RequestBase(RequestAction::SelfAttackRequest, std::move(callback)), stages(std::move(stages)) {}
    static void Describe(Fields<SelfAttackRequest>& f);
};

// An enemy carrier to raid from a mode point.
struct FindCarrierRequest : RequestBase<FindCarrierResponse> {
    ResourceId config; // The mode.
    int32_t point;
    int32_t complexity;

    // The two integers stand side by side and convert into each other silently, so swapped
    // arguments would still compile: point comes first, then complexity.
    explicit FindCarrierRequest(ResourceId config = {}, int32_t point = {}, int32_t complexity = {},
                                Reply callback = {})
        : RequestBase(RequestAction::FindCarrierRequest, std::move(callback)),
          config(config),
          point(point),
          complexity(complexity) {}
    static void Describe(Fields<FindCarrierRequest>& f);
};

// The carrier of a past fight, to revenge a raid from the battle log.
struct GetCarrierByFightIdRequest : RequestBase<GetCarrierByFightIdResponse> {
    // 64 bits wide, unlike the 32-bit platform ids, so it must not be passed through an int32_t on
    // the way.
    int64_t fightId;

    explicit GetCarrierByFightIdRequest(int64_t fightId = {}, Reply callback = {})
        : RequestBase(RequestAction::GetCarrierByFightIdRequest, std::move(callback)), fightId(fightId) {}
    static void Describe(Fields<GetCarrierByFightIdRequest>& f);
};

} // namespace corvane
