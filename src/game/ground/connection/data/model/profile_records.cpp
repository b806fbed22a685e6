/*
 * Lists the fields of the profile records under the names that the serializer uses, and adds
 * options where JSON or the debug text departs from those names. A text form picks fields by
 * $name, so renaming a field here means changing its placeholder too. Player::Clone() is the one
 * piece of logic: it fills in settings that a record may lack.
 */
#include "game/ground/connection/data/model/profile_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane::server_data {

void DailyBonus::Describe(Fields<DailyBonus>& f) {
    f("next", &DailyBonus::next);
    f("reset", &DailyBonus::reset);
    f("step", &DailyBonus::step);
    // The labels are free text and only the $ names refer to fields, so the value of "next" is
    // printed as "time".
    f.With(TextForm{"(DailyBonus){ time=$next, reset=$reset, step=$step }"});
}

void Player::Describe(Fields<Player>& f) {
    f("Level", &Player::Level);
    f("Avatar", &Player::Avatar);
    f("Country", &Player::Country);
    f("Nickname", &Player::Nickname);
    f("CarrierRating", &Player::CarrierRating);
    f("LeagueResId", &Player::LeagueResId);
    // DailyBonus and NotificationSettings are optional members, and a Player that was just
    // constructed has neither. The modes on these two fields are what fills them in the plain JSON
    // form, so code that gets a Player in another way must check before it reads them.
    f("DailyBonus", &Player::DailyBonus).With(JsonMode::Always);
    f("VipLevel", &Player::VipLevel);
    f("VipExperience", &Player::VipExperience);
    f("Premium", &Player::Premium);
    f("CreateTime", &Player::CreateTime);
    f("CoreLevel", &Player::CoreLevel);
    f("LabLevel", &Player::LabLevel);
    f("TutorialLevel", &Player::TutorialLevel);
    f("NotificationSettings", &Player::NotificationSettings).With(JsonMode::NeverAbsent);
    f("CurrentLocalTimeOffset", &Player::CurrentLocalTimeOffset);
    f("ChangeLocalTimeExpire", &Player::ChangeLocalTimeExpire);
    f("RandomLocalTimeOffset", &Player::RandomLocalTimeOffset);
    f("LastCoreRewardTime", &Player::LastCoreRewardTime);
    f("ShieldTime", &Player::ShieldTime);
    // A selection, not the whole record: Country, CarrierRating, LeagueResId, VipExperience,
    // CreateTime, NotificationSettings and ShieldTime are not printed. A new field shows up in the
    // text only once its placeholder is added here.
    f.With(TextForm{
        "(Player){ level=$Level, avatar=$Avatar, nickname=$Nickname, dailyBonus=$DailyBonus, vipLevel=$VipLevel, "
        "premium=$Premium, coreLevel=$CoreLevel, labLevel=$LabLevel, currentLocalTimeOffset=$CurrentLocalTimeOffset, "
        "changeLocalTimeExpire=$ChangeLocalTimeExpire, randomLocalTimeOffset=$RandomLocalTimeOffset, "
        "LastCoreRewardTime=$LastCoreRewardTime, TutorialLevel=$TutorialLevel }"});
}

void PlayerDataSlot::Describe(Fields<PlayerDataSlot>& f) {
    f("Slot", &PlayerDataSlot::Slot);
    f("Item", &PlayerDataSlot::Item);
    f("Level", &PlayerDataSlot::Level);
    f("Rank", &PlayerDataSlot::Rank);
    f.With(TextForm{"(Slot){ slot=$Slot, item=$Item, level=$Level, rank=$Rank }"});
}

void PlayerData::Describe(Fields<PlayerData>& f) {
    f("Uid", &PlayerData::Uid);
    f("Nickname", &PlayerData::Nickname);
    f("Avatar", &PlayerData::Avatar);
    f("Level", &PlayerData::Level);
    f("Online", &PlayerData::Online);
    f("VipLevel", &PlayerData::VipLevel);
    f("Progress", &PlayerData::Progress);
    f("LastAccess", &PlayerData::LastAccess);
    f("Items", &PlayerData::Items).With(JsonMode::AsArray);
    f("CoreLevel", &PlayerData::CoreLevel);
    f("Country", &PlayerData::Country);
    // JSON holds this value under "ratingA", while the text form below still finds it by its field
    // name, as $CarrierRating.
    f("CarrierRating", &PlayerData::CarrierRating).With(JsonKey{"ratingA"});
    f("TournamentLeague", &PlayerData::TournamentLeague);
    f.With(TextForm{"(PlayerData){ uid=$Uid, nickname=$Nickname, avatar=$Avatar, vipLevel=$VipLevel, "
                    "progress=$Progress, lastAccess=$LastAccess, online=$Online, carrierRating=$CarrierRating, "
                    "items=[$Items, corelevel= $CoreLevel] }"});
}

Player Player::Clone() const {
    Player copy = *this;
    // Settings that are present stay as they were copied, and absent ones become a default record.
    // DailyBonus gets no such treatment and can still be absent in the copy.
    copy.NotificationSettings = OrEmpty(NotificationSettings);
    return copy;
}

namespace {

// PlayerDataSlot is declared on its own but registered under the name of a type nested in
// PlayerData, which is also how the alias inside PlayerData presents it.
const WireTypes types = {
    WireScope::InServerData,      Wire<DailyBonus>(977914873),
    Wire<Player>(4038789328),     Wire<PlayerDataSlot>(77811343).Named("PlayerData+PlayerDataSlot"),
    Wire<PlayerData>(2789701080),
};

} // namespace
} // namespace corvane::server_data
