#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

class AbilityConfig;
class ButtonController;
class Image;
class Label;
class RowLayout;
class UIRank;

// One cell that shows an ability: a full line with its words, or a small icon of the strip.
class IInfoAbilityItem {
public:
    virtual ~IInfoAbilityItem() = default;

    virtual const Ptr<AbilityConfig>& ObjectAbility() const = 0;
    // The template the cell is made from, so that a strip never mixes cells of two kinds.
    virtual const SceneObjectLinkSafe& PrefabPath() const = 0;
    virtual void SetData(const Ptr<AbilityConfig>& config, int32_t index) = 0;
    // `avaliable` false shows an ability that a later rank opens, with that rank.
    virtual void SetData(const Ptr<AbilityConfig>& config, int32_t index, Rank rank, bool avaliable) = 0;
    virtual SceneObject& CellObject() = 0;
    virtual Ref<ButtonController> CellButton() const = 0;
};

// An ability as a full line: its icon, its title and what it does, and from which rank it opens when it is not yet
// there.
class InfoAbilityItem final : public Component, public IInfoAbilityItem {
public:
    // Right inset of the title row while the rank badge is hidden, and while it shows.
    static constexpr float AvailableTitleInset = 19;
    static constexpr float LockedTitleInset = 231;

    Ref<Label> Title;
    Ref<Label> Description;
    Ref<RowLayout> TitleGroup;
    Ref<SceneObject> AvaliableRank;
    // Fully transparent black leaves the title's own colour.
    Color ActiveNameColor = Color(0, 0, 0, 0);
    Color DontActiveNameColor = Color(0, 0, 0, 0);

    static void Describe(Fields<InfoAbilityItem>& f);

    const Ptr<AbilityConfig>& ObjectAbility() const override { return _ability; }
    const SceneObjectLinkSafe& PrefabPath() const override;
    void SetData(const Ptr<AbilityConfig>& config, int32_t index) override;
    void SetData(const Ptr<AbilityConfig>& config, int32_t index, Rank rank, bool avaliable) override;
    SceneObject& CellObject() override { return Node(); }
    Ref<ButtonController> CellButton() const override;

private:
    Ref<Image> _abilityIcon;
    Ref<UIRank> _rankLabel;
    Ptr<AbilityConfig> _ability;
};

// An ability as one icon of the strip; a tap selects it in the strip above it.
class InfoAbilityShortItem final : public Component, public IInfoAbilityItem {
public:
    SpriteLink AvailableBack;
    SpriteLink NotAvailableBack;
    Ref<Image> Background;
    Ref<Image> Icon;

    static void Describe(Fields<InfoAbilityShortItem>& f);
    // The strip's cell template.
    static const SceneObjectLinkSafe& Prefab();

    const Ptr<AbilityConfig>& ObjectAbility() const override { return _ability; }
    const SceneObjectLinkSafe& PrefabPath() const override { return Prefab(); }
    void SetData(const Ptr<AbilityConfig>& config, int32_t index) override;
    void SetData(const Ptr<AbilityConfig>& config, int32_t index, Rank rank, bool avaliable) override;
    SceneObject& CellObject() override { return Node(); }
    Ref<ButtonController> CellButton() const override;

    Rank CurrentRank() const { return _currentRank; }
    bool Avaliable() const { return _avaliable; }
    void OnClick();

private:
    Ptr<AbilityConfig> _ability;
    Rank _currentRank = Rank::C;
    bool _avaliable = true;
};

} // namespace corvane
