/*
 * Opens the three kinds of versus presenter on a recording view and compares the calls they make,
 * in order, with an expected list. UserInfo objects carry names and ratings in, OnOpen turns them
 * into IVersusView calls, and the view writes each call as a short line. The fixture puts the
 * config system in place before a test body runs and takes it down afterwards, since that state is
 * static and would otherwise pass from one test to the next.
 */
#include "game/model/missions/versus/versus_presenters.h"

#include "base/files.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/social/user_info.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// The versus splash as a list of what it was told, with the names and ratings given.
class SplashLog final : public IVersusView {
public:
    // Order counts as much as content, because the whole vector is compared: a call made twice or
    // too early fails the case.
    std::vector<std::string> Calls;

    // Both SetEnemy overloads leave the same line, so the log tells who the enemy is but not
    // whether a sprite or an avatar came with the name.
    void SetEnemy(std::string_view nickname, AssetId<Sprite>) override { Note("enemy " + std::string(nickname)); }
    void SetEnemy(std::string_view nickname, AvatarId, CountryId) override { Note("enemy " + std::string(nickname)); }
    void HideEnemyScore() override { Note("enemy score hidden"); }
    void ShowEnemyScore(AssetId<Sprite>, int32_t rating) override { Note("enemy score " + std::to_string(rating)); }
    void SetPlayer(std::string_view nickname, AvatarId, CountryId) override { Note("player " + std::string(nickname)); }
    void HidePlayerScore() override { Note("player score hidden"); }
    void ShowPlayerScore(AssetId<Sprite>, int32_t rating) override { Note("player score " + std::to_string(rating)); }
    void SetCompanion(std::string_view nickname, AvatarId, CountryId) override {
        Note("partner " + std::string(nickname));
    }
    void HideCompanionScore() override { Note("partner score hidden"); }
    void ShowCompanionScore(AssetId<Sprite>, int32_t rating) override {
        Note("partner score " + std::to_string(rating));
    }
    void ChangeBackgroundMusic(AssetId<SoundEventsChain>) override { Note("music"); }

private:
    void Note(std::string call) { Calls.push_back(std::move(call)); }
};

// Avatar and country are 1 for everyone because the log drops them; the name and rating are what a
// case can tell apart.
Ptr<UserInfo> Pilot(int32_t uid, const std::string& name, int32_t rating) {
    const Ptr<UserInfo> user = Make<UserInfo>(PlayerId(uid));
    user->UpdateFrom(AvatarId(1), CountryId(1), name, rating);
    return user;
}

// A carrier raid shows all three ratings, and the partner's only in a battle together; a tournament raid shows its own
// two ratings and never the partner's; a boss shows no rating at all, and sets the music.
class VersusPresenters : public testing::Test {
protected:
    // The members below are already built when this body runs, so the resolver and reader can be
    // handed to the ConfigManager.
    VersusPresenters() {
        LaunchSettings::Set("Configs.SignKey", "Key");
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
        ResourceSystem::CreateSingleton<TournamentManagerConfig>();
    }
    // This body runs before the members are destroyed, so the config system is released while the
    // resolver, reader and directory still exist.
    ~VersusPresenters() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
        LaunchSettings::Clear();
    }

private:
    // Declared before _reader, which takes its paths from it: members are built in this order and
    // destroyed in reverse, so the directory outlives the reader.
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir / "package", _dir / "cache", "1.0");
};

TEST_F(VersusPresenters, EachKindOfSplashShowsItsRatingsAndThePartnerOnlyWhenThereIsOne) {
    const Ptr<UserInfo> enemy = Pilot(11, "Raider", 500);
    const Ptr<UserInfo> player = Pilot(12, "Pilot", 300);
    const Ptr<UserInfo> partner = Pilot(13, "Wingmate", 200);
    using Calls = std::vector<std::string>;
    struct Case {
        const char* Name;
        Ptr<IWindowPresenter<IVersusView>> Presenter;
        Calls Expected;
    };
    // The tournament's 40 and 30 differ from the 500 and 300 held by the same users, so the
    // expected lines show that the ratings passed in are the ones used. Where the partner is
    // nullptr, the list has no partner line at all, not even the one that hides the score.
    const Case cases[] = {
        {"raid together",
         Make<PVPVersusPresenter>(enemy, player, partner),
         {"enemy Raider", "enemy score 500", "player Pilot", "player score 300", "partner Wingmate",
          "partner score 200"}},
        {"raid alone",
         Make<PVPVersusPresenter>(enemy, player, nullptr),
         {"enemy Raider", "enemy score 500", "player Pilot", "player score 300"}},
        {"tournament together",
         Make<TournamentVersusPresenter>(enemy, 40, player, 30, partner),
         {"enemy Raider", "enemy score 40", "player Pilot", "player score 30", "partner Wingmate",
          "partner score hidden"}},
        {"boss together",
         Make<PVEVersusPresenter>("Dreadnought", AssetId<Sprite>::Invalid, player, partner,
                                  AssetId<SoundEventsChain>::Invalid),
         {"enemy Dreadnought", "enemy score hidden", "player Pilot", "player score hidden", "partner Wingmate",
          "partner score hidden", "music"}},
        {"boss alone",
         Make<PVEVersusPresenter>("Dreadnought", AssetId<Sprite>::Invalid, player, nullptr,
                                  AssetId<SoundEventsChain>::Invalid),
         {"enemy Dreadnought", "enemy score hidden", "player Pilot", "player score hidden", "music"}},
    };
    for (const Case& c : cases) {
        // A new log for each case, or the calls of earlier presenters would pile up in front.
        SplashLog splash;
        c.Presenter->OnOpen(splash);
        EXPECT_EQ(splash.Calls, c.Expected) << c.Name;
    }
}

} // namespace
} // namespace corvane
