/*
 * Shows one named number with its icon in a row, and can play a short entrance for that row.
 * SetData only stores the data and starts a routine; the labels change when Fill runs on the next
 * frame. SetAnimation is independent of this and touches just the row's alpha and scale.
 */
#include "game/presentation/kit/widgets/panels/profile_stat_item.h"

#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/utils/string_utils.h"

namespace corvane {
namespace {

const Registered<UIProfileStatItem> registered;

} // namespace

void UIProfileStatItem::Describe(Fields<UIProfileStatItem>& f) {
    f("CanvGroup", &UIProfileStatItem::CanvGroup);
    f("StatName", &UIProfileStatItem::StatName);
    f("StatValueSimple", &UIProfileStatItem::StatValueSimple);
    f("StatIcon", &UIProfileStatItem::StatIcon);
}

void UIProfileStatItem::SetData(ProfileStatData data) {
    _data = std::move(data);
    // A fill still waiting is dropped, so two calls within one frame lead to one fill, with the
    // later data.
    StopRoutine(_filling);
    _filling = StartRoutine(FillNextFrame());
}

Routine UIProfileStatItem::FillNextFrame() {
    co_yield NextFrame();
    Fill();
}

void UIProfileStatItem::Fill() {
    // The stored key is replaced by its text, so Data() gives the key before the fill and the text
    // after it.
    _data.Postfix = LocalizedOrKey(_data.Postfix);
    if (StatIcon)
        StatIcon->SetSprite(_data.Icon);
    if (StatName)
        StatName->SetText(LocalizedOrKey(_data.Name));
    if (!StatValueSimple)
        return;
    // With a maximum of 10, a value of 3 reads "3/10" and the postfix is not shown.
    if (_data.MaxValue < 1)
        StatValueSimple->SetText(StringUtils::Int2StrSpaced(_data.Value) + _data.Postfix);
    else
        StatValueSimple->SetText(Args("{0}/{1}", _data.Value, _data.MaxValue));
}

void UIProfileStatItem::SetAnimation() {
    if (!CanvGroup)
        return;
    CanvGroup->Alpha = 0;
    Tweens::Fade(CanvGroup, 1, FadeSeconds);
    const Ref<SceneObject> row(&CanvGroup->Node());
    const Vector3 rest = row->LocalScale();
    row->SetLocalScale(rest * PopFromScale);
    // The row waits at 1.1 times its scale for 0.07 seconds and is back at rest after 0.13,
    // shortly after the fade ends at 0.1.
    Tweens::Scale(row, rest, PopSeconds)->SetDelay(PopDelay)->SetEase(Ease::OutQuad);
}

} // namespace corvane
