#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/popup_info_custom_data.h"
#include "game/ground/windows/unislot_data.h"

namespace corvane {

// The capacity rule of a currency: how much of it the player can hold. The server enforces it; the client reports it.
class LimiterConfig : public ConfigBase {
public:
    // At the player's current level.
    virtual int32_t GetLimit() const = 0;
    virtual int32_t GetLimit(int32_t coreLevel) const = 0;
    // The level at which the value fits; -1 when none does.
    virtual int32_t GetLevelForValue(int32_t value) const = 0;
    // Its icon, rank and title, opening the small info popup.
    virtual Ptr<UnislotData> GetSlotData() const = 0;
    // The texts of the small info popup, at the player's current level.
    virtual Ptr<PopupInfoCustomData> GetPopupData() const = 0;

    static void Describe(Fields<LimiterConfig>& f);

protected:
    static Ptr<UnislotData> SlotData(const SpriteLink& icon, Rank rank, const std::string& title);
};

// A capacity that grows with the level of the carrier's core.
class CoreLevelLimiterConfig final : public LimiterConfig {
public:
    struct CapacityParam {
        int32_t CoreLevel = 0;
        int32_t MaxCapacity = 0;

        static void Describe(Fields<CapacityParam>& f);
    };

    std::string CountFormat;
    std::string Description;
    std::string DescriptionMax;
    SpriteLink Icon;
    // Ordered by rising capacity; a level that is missing holds nothing.
    std::vector<std::optional<CapacityParam>> Params;
    corvane::Rank Rank = corvane::Rank::C;
    std::string Title;

    int32_t GetLimit() const override;
    int32_t GetLimit(int32_t coreLevel) const override;
    int32_t GetLevelForValue(int32_t value) const override;
    Ptr<UnislotData> GetSlotData() const override { return SlotData(Icon, Rank, Title); }
    Ptr<PopupInfoCustomData> GetPopupData() const override;
    // Below the highest listed level the description names the next level's capacity.
    Ptr<PopupInfoCustomData> GetPopupData(int32_t coreLevel) const;
    int32_t GetMaxCoreLevel() const;

    static void Describe(Fields<CoreLevelLimiterConfig>& f);
};

// A fixed maximum.
class TournamentLimiterConfig final : public LimiterConfig {
public:
    std::string CountFormat;
    std::string Description;
    int32_t MaxCount = 0;
    SpriteLink Icon;
    corvane::Rank Rank = corvane::Rank::C;
    std::string Title;

    int32_t GetLimit() const override { return MaxCount; }
    int32_t GetLimit(int32_t) const override { return MaxCount; }
    int32_t GetLevelForValue(int32_t) const override { return -1; }
    Ptr<UnislotData> GetSlotData() const override { return SlotData(Icon, Rank, Title); }
    Ptr<PopupInfoCustomData> GetPopupData() const override;

    static void Describe(Fields<TournamentLimiterConfig>& f);
};

} // namespace corvane
