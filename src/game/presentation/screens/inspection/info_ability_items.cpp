/*
 * Fills the two kinds of ability cell, the full line and the strip icon, from an ability config.
 * In both, the longer SetData runs the shorter one first, which puts the cell in its available
 * look, and then changes what a locked ability needs, so a cell filled again through it does not
 * keep the locked look of its last ability. The strip icon also remembers the rank and
 * availability it was filled with, because a tap must pass them to the enclosing
 * InfoAbilityContainer along with the ability.
 */
#include "game/presentation/screens/inspection/info_ability_items.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/inspection/info_ability_container.h"

namespace corvane {
namespace {

const Registered<InfoAbilityItem, InfoAbilityShortItem> registered;

bool IsSet(Color color) {
    return color != Color(0, 0, 0, 0);
}

// An ability without an icon leaves the image's present sprite in place.
void SetIcon(const Ref<Image>& image, const AbilityConfig& ability) {
    if (image && ability.Icon)
        image->SetSprite(ability.Icon.Config());
}

// Takes a pointer to a member so that both cell kinds share one null check. The result is a
// reference, so the empty link for a missing config is static and outlives the call.
const SceneObjectLinkSafe& PrefabOf(SceneObjectLinkSafe UIPrefabConfig::* link) {
    static const SceneObjectLinkSafe none;
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    return prefabs ? (*prefabs).*link : none;
}

} // namespace

void InfoAbilityItem::Describe(Fields<InfoAbilityItem>& f) {
    f("_abilityIcon", &InfoAbilityItem::_abilityIcon);
    f("Title", &InfoAbilityItem::Title);
    f("Description", &InfoAbilityItem::Description);
    f("TitleGroup", &InfoAbilityItem::TitleGroup);
    f("AvaliableRank", &InfoAbilityItem::AvaliableRank);
    f("_rankLabel", &InfoAbilityItem::_rankLabel);
    f("ActiveNameColor", &InfoAbilityItem::ActiveNameColor);
    f("DontActiveNameColor", &InfoAbilityItem::DontActiveNameColor);
}

const SceneObjectLinkSafe& InfoAbilityItem::PrefabPath() const {
    return PrefabOf(&UIPrefabConfig::MenuInfoAbilityItem);
}

Ref<ButtonController> InfoAbilityItem::CellButton() const {
    return Node().GetComponent<ButtonController>();
}

void InfoAbilityItem::SetData(const Ptr<AbilityConfig>& config, int32_t) {
    _ability = config;
    if (!config)
        return;
    SetIcon(_abilityIcon, *config);
    // The short form carries no rank, so the badge is hidden here; the longer overload shows it
    // again when the ability is locked.
    if (AvaliableRank)
        AvaliableRank->SetActive(false);
    if (Title) {
        Title->SetText(LocalizedOrKey(config->Title));
        if (IsSet(ActiveNameColor))
            Title->SetColor(ActiveNameColor);
    }
    if (Description)
        Description->SetText(config->DescriptionFormattedLocalized());
}

void InfoAbilityItem::SetData(const Ptr<AbilityConfig>& config, int32_t index, Rank rank, bool avaliable) {
    SetData(config, index);
    // Both colours must be set before availability changes the title. With only the active one
    // set, a locked title keeps the active colour that the shorter overload gave it.
    if (Title && IsSet(ActiveNameColor) && IsSet(DontActiveNameColor))
        Title->SetColor(avaliable ? ActiveNameColor : DontActiveNameColor);
    if (AvaliableRank)
        AvaliableRank->SetActive(!avaliable);
    if (_rankLabel)
        _rankLabel->SetData(rank);
    if (TitleGroup) {
        // Only the right inset changes; the other three sides are read back and kept. A locked
        // ability gets 231 instead of 19, which keeps the title clear of the badge.
        Insets padding = TitleGroup->Padding();
        padding.Right = avaliable ? AvailableTitleInset : LockedTitleInset;
        TitleGroup->SetPadding(padding);
    }
}

void InfoAbilityShortItem::Describe(Fields<InfoAbilityShortItem>& f) {
    f("AvailableBack", &InfoAbilityShortItem::AvailableBack);
    f("NotAvailableBack", &InfoAbilityShortItem::NotAvailableBack);
    f("Background", &InfoAbilityShortItem::Background);
    f("Icon", &InfoAbilityShortItem::Icon);
    f.Method("OnClick", &InfoAbilityShortItem::OnClick);
}

const SceneObjectLinkSafe& InfoAbilityShortItem::Prefab() {
    return PrefabOf(&UIPrefabConfig::InfoAbilityShortItem);
}

Ref<ButtonController> InfoAbilityShortItem::CellButton() const {
    return Node().GetComponent<ButtonController>();
}

void InfoAbilityShortItem::SetData(const Ptr<AbilityConfig>& config, int32_t) {
    _ability = config;
    if (config)
        SetIcon(Icon, *config);
    if (Background && AvailableBack)
        Background->SetSprite(AvailableBack.Config());
}

void InfoAbilityShortItem::SetData(const Ptr<AbilityConfig>& config, int32_t index, Rank rank, bool avaliable) {
    SetData(config, index);
    // The available background is already on, so without a locked sprite a locked cell simply
    // keeps it.
    if (Background && !avaliable && NotAvailableBack)
        Background->SetSprite(NotAvailableBack.Config());
    _currentRank = rank;
    _avaliable = avaliable;
}

void InfoAbilityShortItem::OnClick() {
    const Ref<InfoAbilityContainer> container = Node().GetComponentInParent<InfoAbilityContainer>();
    // Tapping the ability that is already current does nothing, and neither does a cell outside a
    // container.
    if (!container || container->CurrentAbility() == _ability)
        return;
    // Rank and availability go first, so that the container already holds them when the new
    // ability is set.
    container->SetCurrentRank(_currentRank, _avaliable);
    container->SetCurrentAbility(_ability);
}

} // namespace corvane
