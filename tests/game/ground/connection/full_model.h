#pragma once

#include <string_view>

namespace corvane {

// A login model with every kind of record and every key filled, as a server sends it.
inline constexpr std::string_view FullModel = R"({
"uid":42,
"ts":1700000000,
"lastEvent":9,
"player":{"level":12,"avatar":3,"country":4,"nickname":"Vega","carrierRating":900,"leagueResId":77,
    "dailyBonus":{"next":100,"reset":200,"step":5},"vipLevel":2,"vipExperience":30,"premium":300,"createTime":400,
    "coreLevel":6,"labLevel":7,"tutorialLevel":8,"notificationSettings":{"notifyFrom":9,"notifyTo":21,"mask":-1},
    "currentLocalTimeOffset":-3600,"changeLocalTimeExpire":500,"randomLocalTimeOffset":60,"lastCoreRewardTime":600,
    "shieldTime":700},
"hasSystemMails":true,
"hasFriendMails":true,
"hasFrendsInvites":true,
"accountDeletion":{"restoreExpireTime":800,"ticketId":7},
"items":[{"config":11,"label":12,"rank":3,"level":4,"levelShift":0.5,"id":9007199254740993,"count":1,
    "experience":20,"eventTime":900}],
"currencies":[{"config":7,"count":50}],
"generators":[{"config":8,"eventTime":10,"stopTime":20}],
"slots":[{"id":1,"item":5000000000}],
"quests":[{"config":13,"count":2.25,"expire":30,"eventTime":40,"completed":true}],
"modes":[{"config":14,"points":[{"number":1,"count":2,"challengeCount":3,"complexity":4,"distance":5,"coins":6,
    "kills":7,"damages":8}],"generateTime":50}],
"rules":[{"resourceId":15,"period":{"period":10,"weekDays":{"joinDays":true,"days":[1,5]}},
    "offsets":{"beginOffset":1,"endOffset":2},"notificationOffset":3,"interval":{"begin":4,
    "end":5}},{"resourceId":16,"period":{"period":11,"yearDays":{"days":[{"month":12,"day":31}],"joinDays":true}},
    "offsets":{"beginOffset":1,"endOffset":2},"notificationOffset":3,"interval":{"begin":4,
    "end":5}},{"resourceId":17,"period":{"period":9,"customPeriod":3600},"offsets":{"beginOffset":1,"endOffset":2},
    "notificationOffset":3,"interval":{"begin":4,"end":5}}],
"limits":[{"config":18,"overridenBy":19,"count":2,"expire":60}],
"counters":[{"config":20,"value":3}],
"chunks":[{"chunkType":1,"data":"[1]"}],
"carrier":{"inventory":[{"persistentId":1,"geometryId":21,"statId":22,"level":2,"energyLevel":3,"position":-1,
    "turrets":[23,0]}],"turrets":[24]},
"technologies":[{"config":25,"value":4}],
"tournament":{"groupIndex":1,"tournamentId":2,"ships":[{"ship":26,"used":true}]},
"chestQueues":[{"config":27,"chests":[{"config":28,"start":-60,"expire":70,"offers":29}]}],
"chestOffers":[{"config":27,"items":[{"shopItem":30,"time":80}]}],
"amulets":[{"equipped":true,"amuletResId":31,"shipResId":32,"inprogress":true,"id":3000000000,"modifiers":[33]}],
"gameBoards":[{"config":34,"created":90,"track":[1,2]}],
"syncGameEvents":[{"eventResId":35,"activationTime":110}],
"dailyRewardGenerators":[{"config":3000000000,"lastTime":120,"point":2}],
"battlePasses":[{"config":36,"battleScores":1,"normalPoint":2,"premiumPoint":3,"eventTime":130}],
"bonusShips":[{"mode":14,"data":{"generateTime":140,"ships":[{"point":1,"ships":[{"ship":26,"used":true}]}]}}],
"modifiers":[{"mode":14,"data":{"expireTime":150,"points":[{"point":1,"config":37}]}}],
"changedModePoints":[{"mode":14,"data":{"generateTime":160,"points":[{"changedMode":38,"changedPoint":2}]}}]
})";

} // namespace corvane
