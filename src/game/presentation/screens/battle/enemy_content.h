#pragma once

#include "base/signal.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/model/mechanics/tournament/tournament_user.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <functional>
#include <span>

namespace corvane {

class ButtonController;
class PlatformsInfo;
struct PlatformInfo;

// The opponent's card of a raid's result: who it was, how the rating moved, what became of each platform of the
// raided carrier, a message and an optional button to look at the opponent.
class EnemyContent final : public Component {
public:
    static void Describe(Fields<EnemyContent>& f);

    void SetUser(std::string_view nickname, AvatarId avatar, CountryId country);
    void HideCompletedStages();
    // The platforms in carrier order; an image beyond them, or of a platform lost before the raid, is inactive.
    void ShowCompletedStages(std::span<const PlatformInfo> platformData);
    void ShowViewButton(Action callback);
    void HideViewButton();
    // The raided carrier's platforms with their ranks and levels, each at its place on the carrier.
    void SetPlatformLevels(std::span<const UserPlatformInfo> platforms);
    void SetVisiblePlatformLevels(bool visible);
    void HideMessage();
    void ShowMessage(std::string_view text);
    void HideScore();
    void ShowScore(std::string_view message, AssetId<Sprite> icon, int32_t value, int32_t delta, int32_t bonus);
    void HideEnemyScore();
    void ShowEnemyScore(AssetId<Sprite> icon, int32_t value, int32_t delta, int32_t bonus);
    void HideEnemySubTitle();
    void ShowEnemySubTitle(std::string_view text);

private:
    UserBlock _user;
    ScorePanel _score;
    Ref<Label> _scoreText;
    ScorePanel _enemyScore;
    ImagesPanel _platform;
    TextMeshPanel _message;
    TextMeshPanel _enemySubTitle;
    Ref<ButtonController> _viewButton;
    Ref<PlatformsInfo> _platformsInfo;
};

// The score system of a battle and the social config have their own emoji names; the button lives here.
namespace hud {

// One emoji of the partner panel: it shows its emoji and sends it to the partner when pressed.
class EmojiItem final : public Component {
public:
    Signal<int32_t> EmojiClickEvent;
    int32_t EmojiId = 0;
    Ref<Label> EmojiText;

    static void Describe(Fields<EmojiItem>& f);

    void OnEmojiClick();
    void OnCreate() override;
};

} // namespace hud

} // namespace corvane
