/*
 * Describes the butler's settings and its shop offers to the field system, pairing each name with
 * a member, and registers both types during static initialization.
 */
#include "game/model/economy/bonuses/butler_config.h"

#include "base/fields/fields.h"

namespace corvane {

void ButlerManagerConfig::ButlerOffer::Describe(Fields<ButlerOffer>& f) {
    f("ShopItem", &ButlerOffer::ShopItem);
    f("BonusPercent", &ButlerOffer::BonusPercent);
}

void ButlerManagerConfig::Describe(Fields<ButlerManagerConfig>& f) {
    f.With(ConfigTypeId{2604});
    f.With(ConfigName{"Butler/ButlerManagerConfig"});
    // The purchases and display rewards may be left out of a sample.
    f.With(LinksMayBeEmpty{});
    f("Reward", &ButlerManagerConfig::Reward);
    f("MultyReward", &ButlerManagerConfig::MultyReward);
    f("MultyCount", &ButlerManagerConfig::MultyCount);
    f("Currency", &ButlerManagerConfig::Currency);
    f("Generator", &ButlerManagerConfig::Generator);
    f("AvailableCondition", &ButlerManagerConfig::AvailableCondition);
    f("StartItem", &ButlerManagerConfig::StartItem);
    f("Offers", &ButlerManagerConfig::Offers);
    f("FakeReward", &ButlerManagerConfig::FakeReward);
    f("UnavailableMessage", &ButlerManagerConfig::UnavailableMessage);
    // The digits after R, L and F give the state each text is for. Six of the eight combinations
    // have one; the two with nothing to collect and the butler stopped, R0L0F0 and R0L1F0, have no
    // field.
    f("R0L0F1Message", &ButlerManagerConfig::R0L0F1Message);
    f("R0L1F1Message", &ButlerManagerConfig::R0L1F1Message);
    f("R1L0F0Message", &ButlerManagerConfig::R1L0F0Message);
    f("R1L0F1Message", &ButlerManagerConfig::R1L0F1Message);
    f("R1L1F0Message", &ButlerManagerConfig::R1L1F0Message);
    f("R1L1F1Message", &ButlerManagerConfig::R1L1F1Message);
}

namespace {
// The nested offer type is registered beside its owner, since the Offers list holds objects of it.
const Registered<ButlerManagerConfig, ButlerManagerConfig::ButlerOffer> registered;
}

} // namespace corvane
