#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_id.h"

#include <string>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Image;
class Label;
class Sprite;

// One ability card of an amulet, as its screens see it.
class IAmuletAbilityView {
public:
    virtual ~IAmuletAbilityView() = default;

    Signal<IAmuletAbilityView&> ClickEvent;

    virtual void SetChecked(bool value) = 0;
    virtual void SetIcon(AssetId<Sprite> icon) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDescription(const std::string& description) = 0;
};

// An ability card of an amulet: its icon, title and description, a mark while it is chosen for a reroll, and the clips
// with which it flips to a new ability. The craft screen, the abilities list and the amulet's reward entry use it.
class AmuletAbilityView final : public Component, public IAmuletAbilityView {
public:
    static void Describe(Fields<AmuletAbilityView>& f);

    void SetChecked(bool value) override;
    void SetIcon(AssetId<Sprite> icon) override;
    void SetTitle(const std::string& title) override;
    void SetDescription(const std::string& description) override;

    void ActionClick() { ClickEvent(*this); }
    void PlayHideAnimation();
    void PlayShowAnimation();

    const Ref<AnimationPlayer>& Animation() const { return _animation; }
    bool IsChecked() const;
    const Ref<Label>& Title() const { return _title; }

private:
    void Play(const Ptr<AnimationClip>& clip);

    Ref<Image> _icon;
    Ref<Label> _title;
    Ref<Label> _description;
    Ref<SceneObject> _checked;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _hideClip;
    Ptr<AnimationClip> _showClip;
};

} // namespace corvane
