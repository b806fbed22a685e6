#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/mechanics/tournament/tournament_user.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <span>
#include <string>
#include <vector>

namespace corvane {

class Image;
class Label;
class Sprite;

// One cell of a platforms strip: the platform's rank picture and its level.
class TournamentPlatformItem final : public Component {
public:
    static void Describe(Fields<TournamentPlatformItem>& f);

    void SetData(const Ptr<Sprite>& sprite, std::string_view text);

private:
    Ref<Label> _level;
    Ref<Image> _image;
};

// A tournament member's carrier platforms as a row of cells, each at the platform's place on the carrier.
class PlatformsInfo final : public Component {
public:
    static void Describe(Fields<PlatformsInfo>& f);

    // Cells that no platform names stay empty; a platform at a place beyond the cells is left out, and one whose
    // config is unknown leaves its cell empty. A later platform at the same place replaces an earlier one.
    void SetPlatforms(std::span<const UserPlatformInfo> platforms);

private:
    std::vector<Ref<TournamentPlatformItem>> _platformItems;
    SpriteLink _platformRankA;
    SpriteLink _platformRankS;
    SpriteLink _platformRankSS;
    SpriteLink _emptyPlatform;
};

// The references of one user line of a league table.
struct TournamentUserInfoItem {
    Ref<Label> NicknameText;
    Ref<Label> ScoreText;
    Ref<Label> PositionText;
    Ref<Image> AvatarImage;
    Ref<Image> FlagImage;

    static void Describe(Fields<TournamentUserInfoItem>& f);
};

// The tournament's plate with its timer, a badge and a button; whoever places it writes the timer and listens.
class TournamentStatusPanel final : public Component {
public:
    Signal<> ClickEvent;

    static void Describe(Fields<TournamentStatusPanel>& f);

    const Ref<Label>& TournamentTimer() const { return _tournamentTimer; }
    void SetNotifier(bool value);
    void OnButtonClick();
    void OnCreate() override;

private:
    Ref<Label> _tournamentTimer;
    SoundEventsChainLink _soundPressed;
    Ref<SceneObject> _tournamentPlate;
    Ref<SceneObject> _notifier;
};

// What a full attack earns in one league, for one page of the rewards screen's league strip.
struct TournamentLeagueRewardData final : Object {
    bool IsCurrentLeague = false;
    std::string LeagueName; // Already in the player's language.
    AssetId<Sprite> LeagueIcon;
    int32_t TurretScore = 0;
    int32_t PlatformScore = 0;
    int32_t PlatformSeconds = 0;
};

// One league's page: its name and icon, the currency for turrets and for platforms and the platform time. The
// player's own league has a look of its own.
class TournamentCoreRewardItem final : public Component {
public:
    static void Describe(Fields<TournamentCoreRewardItem>& f);

    void SetData(bool isCurrentLeague, std::string_view leagueName, AssetId<Sprite> leagueIcon, int32_t turretScore,
                 int32_t platformScore, int32_t platformSeconds);

private:
    Ref<Label> _leagueName;
    Ref<Image> _leagueIcon;
    Ref<Label> _turretScore;
    Ref<Label> _platformScore;
    Ref<Label> _platformTime;
    std::vector<Ref<SceneObject>> _currentVisual;
    std::vector<Ref<SceneObject>> _defaultVisual;
    std::string _platformTimeFormat;
    std::string _currencyRewardFormat;
};

// A page of the league strip: it spawns its league page once and refills it for every league it is given.
class TournamentCoreRewardScrollItem final : public RoundPageItem {
public:
    static void Describe(Fields<TournamentCoreRewardScrollItem>& f);

    void SetData(const Ptr<Object>& data) override;
    void OnClose() override;

    const Ref<TournamentCoreRewardItem>& View() const { return _view; }

private:
    SceneObjectLinkSafe _prefab;
    Ref<SceneObject> _content;
    Ref<TournamentCoreRewardItem> _view;
};

// Brings `target` to the top of the visible part of the scrolled `content`, never above its start. A table whose
// prefab lacks its content is left as it is.
void ScrollRowToTop(const Ref<SceneObject>& content, const SceneObject& target);

} // namespace corvane
