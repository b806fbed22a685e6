/*
 * Fills the opponent's card of a battle result and runs the emoji buttons of the partner panel.
 * Callers push data into the card largely through pairs of show and hide methods: a panel is made
 * visible first and then given its content, while widgets held by reference are optional and
 * skipped when absent. An emoji button looks up its text once, at creation. A press goes both to
 * the battle and to local listeners, which is how GameplayAlly knows to hide its menu.
 */
#include "game/presentation/screens/battle/enemy_content.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/social/social_manager_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"

namespace corvane {
namespace {

const Registered<EnemyContent, hud::EmojiItem> registered;

} // namespace

void EnemyContent::Describe(Fields<EnemyContent>& f) {
    f("_user", &EnemyContent::_user);
    f("_score", &EnemyContent::_score);
    f("_scoreText", &EnemyContent::_scoreText);
    f("_enemyScore", &EnemyContent::_enemyScore);
    f("_platform", &EnemyContent::_platform);
    f("_message", &EnemyContent::_message);
    f("_enemySubTitle", &EnemyContent::_enemySubTitle);
    f("_viewButton", &EnemyContent::_viewButton);
    f("_platformsInfo", &EnemyContent::_platformsInfo);
}

void EnemyContent::SetUser(std::string_view nickname, AvatarId avatar, CountryId country) {
    _user.SetData(nickname, avatar, country);
}

void EnemyContent::HideCompletedStages() {
    PanelExtensions::Hide(&_platform);
}

// The image slots set the count, and platforms past the last slot are left out. With five slots
// and three platforms, slots 0 to 2 follow their data, while slots 3 and 4 get a null platform and
// so the inactive sprite. Without the config the panel appears but its images stay as they were.
void EnemyContent::ShowCompletedStages(std::span<const PlatformInfo> platformData) {
    PanelExtensions::Show(&_platform);
    const BattleLogManagerConfig* config = BattleLogManagerConfig::Instance().Get();
    if (!config)
        return;
    const std::vector<Ref<Image>>& images = _platform.Content();
    for (size_t i = 0; i < images.size(); ++i) {
        const Ref<Image>& image = images[i];
        if (!image)
            continue;
        image->Node().SetActive(true);
        const PlatformInfo* platform = i < platformData.size() ? &platformData[i] : nullptr;
        // The order of the tests matters: null comes first because the others read through the
        // pointer, and Locked comes before Completed, so a platform with both flags set shows the
        // inactive sprite.
        const SpriteLink& sprite = !platform || platform->Locked ? config->InactivePlatformPath
                                   : platform->Completed         ? config->AttackRobbedSpritePath
                                                                 : config->AttackGainedSpritePath;
        image->SetSprite(sprite.Config());
    }
}

void EnemyContent::ShowViewButton(Action callback) {
    if (!_viewButton)
        return;
    _viewButton->Node().SetActive(true);
    _viewButton->Clicked.Add(std::move(callback));
}

void EnemyContent::HideViewButton() {
    if (_viewButton)
        _viewButton->Node().SetActive(false);
}

void EnemyContent::SetPlatformLevels(std::span<const UserPlatformInfo> platforms) {
    if (_platformsInfo)
        _platformsInfo->SetPlatforms(platforms);
}

void EnemyContent::SetVisiblePlatformLevels(bool visible) {
    if (_platformsInfo)
        _platformsInfo->Node().SetActive(visible);
}

void EnemyContent::HideMessage() {
    PanelExtensions::Hide(&_message);
}

void EnemyContent::ShowMessage(std::string_view text) {
    PanelExtensions::Show(&_message, text);
}

void EnemyContent::HideScore() {
    PanelExtensions::Hide(&_score);
}

void EnemyContent::ShowScore(std::string_view message, AssetId<Sprite> icon, int32_t value, int32_t delta,
                             int32_t bonus) {
    PanelExtensions::Show(&_score);
    _score.Content().SetData(icon, value, delta, bonus);
    // This label is held apart from the score panel, so the numbers are set even where the layout
    // has no label.
    if (_scoreText)
        _scoreText->SetText(message);
}

void EnemyContent::HideEnemyScore() {
    PanelExtensions::Hide(&_enemyScore);
}

void EnemyContent::ShowEnemyScore(AssetId<Sprite> icon, int32_t value, int32_t delta, int32_t bonus) {
    PanelExtensions::Show(&_enemyScore);
    _enemyScore.Content().SetData(icon, value, delta, bonus);
}

void EnemyContent::HideEnemySubTitle() {
    PanelExtensions::Hide(&_enemySubTitle);
}

void EnemyContent::ShowEnemySubTitle(std::string_view text) {
    PanelExtensions::Show(&_enemySubTitle, text);
}

namespace hud {

void EmojiItem::Describe(Fields<EmojiItem>& f) {
    f("EmojiId", &EmojiItem::EmojiId);
    f("EmojiText", &EmojiItem::EmojiText);
    f.Method("OnEmojiClick", &EmojiItem::OnEmojiClick);
}

void EmojiItem::OnCreate() {
    Component::OnCreate();
    const SocialManagerConfig* social = SocialManagerConfig::Instance().Get();
    // With no config, or no emoji under this id, the label keeps the text it already has.
    const std::optional<std::string> text = social ? social->GetEmoji(EmojiId) : std::nullopt;
    if (EmojiText && text)
        EmojiText->SetText(*text);
}

void EmojiItem::OnEmojiClick() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->SendEmoji(EmojiId);
    // Raised even when there is no battle to send to, so a listening menu closes in either case.
    EmojiClickEvent(EmojiId);
}

} // namespace hud

} // namespace corvane
