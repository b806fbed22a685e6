/*
 * Names lobby destinations with numbers that count up by one from Hangar at 0, so an entry's value
 * is set by its place in the list. CORVANE_ENUM receives the same names again, in the same order.
 */
#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// The entries of the lobby's menu, which locks, tutorials and dialogs name.
enum class BattleshipMenuType : int32_t {
    // The only explicit value; it makes the next entry 0, so StageFake0, the last, is 44. An entry
    // inserted in the middle moves all later numbers up.
    None = -1,
    Hangar,
    LeftBrobot,
    RightBrobot,
    Tiberium,
    Chests,
    Ratings,
    Defence,
    Clan,
    Devices,
    Shop,
    Laboratory,
    CommandPlace,
    Info,
    Core,
    Profile,
    Friends,
    Mail,
    Settings,
    Events,
    Quests,
    PVP,
    PVE,
    PlaneUpgradeCristal,
    PlaneUpgradeCredit,
    BrobotUpgradeCristal,
    EnergyTop,
    CreditsTop,
    CrystalTop,
    Evolution,
    Craft,
    BriefingFriend,
    Facebook,
    Stage1,
    Stage2,
    Stage3,
    Logs,
    Lobby,
    StoryMap,
    GeneratorLeft,
    GeneratorRight,
    GeneratorMiddle,
    StageFake1,
    StageFake2,
    DefenceOffer,
    StageFake0,
};
// A name added to the enum must be added here by hand.
CORVANE_ENUM(BattleshipMenuType, None, Hangar, LeftBrobot, RightBrobot, Tiberium, Chests, Ratings, Defence, Clan,
             Devices, Shop, Laboratory, CommandPlace, Info, Core, Profile, Friends, Mail, Settings, Events, Quests, PVP,
             PVE, PlaneUpgradeCristal, PlaneUpgradeCredit, BrobotUpgradeCristal, EnergyTop, CreditsTop, CrystalTop,
             Evolution, Craft, BriefingFriend, Facebook, Stage1, Stage2, Stage3, Logs, Lobby, StoryMap, GeneratorLeft,
             GeneratorRight, GeneratorMiddle, StageFake1, StageFake2, DefenceOffer, StageFake0)

} // namespace corvane
