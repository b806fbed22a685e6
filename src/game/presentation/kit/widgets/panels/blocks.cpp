/*
 * Turns plain values into what a countdown, a score line and a player's name, picture and flag
 * show on screen. Describe ties each block's fields to names that a template can set, and Set or
 * SetData then writes to the widgets. The blocks store none of the values they are given, so a
 * changed value needs another call. A widget that is not set is skipped and the others are still
 * filled.
 */
#include "game/presentation/kit/widgets/panels/blocks.h"

#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/utility/player_names.h"

namespace corvane {
namespace {

constexpr std::string_view OneBlank = " ";

// "+5" and "-3"; nothing for 0.
std::string Signed(int32_t value) {
    return value == 0 ? std::string() : Args("{0:+0;-0}", value);
}

} // namespace

void TimerBlock::Describe(Fields<TimerBlock>& f) {
    f("Timer", &TimerBlock::_timer);
    f("TimeFormat", &TimerBlock::_timeFormat);
    f("TimeSeparator", &TimerBlock::_timeSeparator);
}

void TimerBlock::Set(TimeSpan remaining) const {
    if (!_timer)
        return;
    // Both choices of separator are views of text that outlives this call, the constant and the
    // block's own field, so neither dangles.
    const std::string time =
        CommonUtility::FormatTimeSpan(remaining, 2, true, _timeSeparator.empty() ? OneBlank : _timeSeparator);
    _timer->SetText(_timeFormat.empty() ? time : Localized(_timeFormat, time));
}

void ScoreBlock::Describe(Fields<ScoreBlock>& f) {
    f("Icon", &ScoreBlock::_icon);
    f("Text", &ScoreBlock::_text);
    f("Format", &ScoreBlock::_format);
    f("PositiveDeltaColor", &ScoreBlock::PositiveDeltaColor);
    f("NegativeDeltaColor", &ScoreBlock::NegativeDeltaColor);
    f("BonusColor", &ScoreBlock::BonusColor);
}

void ScoreBlock::SetData(AssetId<Sprite> icon, int32_t value, int32_t delta, int32_t bonus) const {
    if (_icon)
        _icon->SetSprite(Load(icon));
    if (!_text)
        return;
    // A value below 0 is left out just like 0. The blank goes with the number: 120 with a delta of
    // -3 and no bonus gives "120 ", the negative colour, "-3", the bonus colour and an empty text.
    const std::string shownValue = value > 0 ? ToText(value) + std::string(OneBlank) : std::string();
    // A delta of 0 gets the positive colour, around an empty text.
    const std::string deltaColor = ColorUtility::ToRGBHex(delta < 0 ? NegativeDeltaColor : PositiveDeltaColor);
    _text->SetText(
        Localized(_format, shownValue, deltaColor, Signed(delta), ColorUtility::ToRGBHex(BonusColor), Signed(bonus)));
}

void UserBlock::Describe(Fields<UserBlock>& f) {
    f("NickName", &UserBlock::_nickName);
    f("Avatar", &UserBlock::_avatar);
    f("Country", &UserBlock::_country);
}

void UserBlock::SetData(std::string_view nickName, AvatarId avatar, CountryId country) const {
    if (_nickName)
        PlayerNames::Show(*_nickName, nickName);
    // The country arrives as a filled optional here, so only an invalid icon id hides the flag.
    SetPictures(avatar.Icon().Id(), country.Icon().Id());
}

void UserBlock::SetData(std::string_view nickName, AssetId<Sprite> avatar,
                        std::optional<AssetId<Sprite>> country) const {
    if (_nickName)
        _nickName->SetText(nickName);
    SetPictures(avatar, country);
}

void UserBlock::SetPictures(AssetId<Sprite> avatar, std::optional<AssetId<Sprite>> country) const {
    if (_avatar)
        _avatar->SetSprite(Load(avatar));
    // The optional is tested first because Valid() is asked of its content. Leaving here keeps the
    // previous sprite in the hidden image.
    if (!country || !country->Valid()) {
        PanelExtensions::Hide(&_country);
        return;
    }
    PanelExtensions::Show(&_country);
    if (const Ref<Image>& flag = _country.Content())
        flag->SetSprite(Load(*country));
}

} // namespace corvane
