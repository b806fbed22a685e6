#pragma once

#include "base/date_time.h"
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <optional>

namespace corvane {

// A countdown in a label: two units at most, zeros shown, inside a format of the string table if one is given.
class TimerBlock {
public:
    TimerBlock() = default;
    TimerBlock(Ref<Label> timer, std::string timeFormat, std::string timeSeparator)
        : _timer(std::move(timer)), _timeFormat(std::move(timeFormat)), _timeSeparator(std::move(timeSeparator)) {}

    static void Describe(Fields<TimerBlock>& f);

    void Set(TimeSpan remaining) const;

private:
    Ref<Label> _timer;
    std::string _timeFormat;    // A key whose {0} is the time; empty for the time alone.
    std::string _timeSeparator; // Empty for one blank.
};

// A score with its change and its bonus, each in its own colour. The format of the string table gets the value and a
// blank ({0}, empty for 0), the delta's colour ({1}), the signed delta ({2}, empty for 0), the bonus's colour ({3}) and
// the signed bonus ({4}, empty for 0).
class ScoreBlock {
public:
    ScoreBlock() = default;
    ScoreBlock(Ref<Image> icon, Ref<Label> text, std::string format)
        : _icon(std::move(icon)), _text(std::move(text)), _format(std::move(format)) {}

    Color PositiveDeltaColor = Color::White;
    Color NegativeDeltaColor = Color::White;
    Color BonusColor = Color::White;

    static void Describe(Fields<ScoreBlock>& f);

    void SetData(AssetId<Sprite> icon, int32_t value, int32_t delta, int32_t bonus) const;

private:
    Ref<Image> _icon;
    Ref<Label> _text;
    std::string _format;
};

// A player's name, picture and flag.
class UserBlock {
public:
    UserBlock() = default;
    UserBlock(Ref<Label> nickName, Ref<Image> avatar, ImagePanel country)
        : _nickName(std::move(nickName)), _avatar(std::move(avatar)), _country(std::move(country)) {}

    static void Describe(Fields<UserBlock>& f);

    // A player: the name is shown as the player wrote it, never read as text markup.
    void SetData(std::string_view nickName, AvatarId avatar, CountryId country) const;
    // A name of the game's own, such as a boss's, in the label's own style. No flag, or an invalid one, hides the
    // flag's panel.
    void SetData(std::string_view nickName, AssetId<Sprite> avatar, std::optional<AssetId<Sprite>> country) const;

private:
    void SetPictures(AssetId<Sprite> avatar, std::optional<AssetId<Sprite>> country) const;

    Ref<Label> _nickName;
    Ref<Image> _avatar;
    ImagePanel _country;
};

class TimerPanel final : public PanelBlock<TimerBlock> {
public:
    using PanelBlock::PanelBlock;
};
class ScorePanel final : public PanelBlock<ScoreBlock> {
public:
    using PanelBlock::PanelBlock;
};
class UserBlockPanel final : public PanelBlock<UserBlock> {
public:
    using PanelBlock::PanelBlock;
};

} // namespace corvane
