#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/ease.h"
#include "game/ground/windows/i_window_animation.h"

namespace corvane {

class CanvasGroup;
class Tween;
class TweenSequence;

// What the two stock window animations share: a content group that fades, a panel that scales on x and y, and a
// backdrop that fades on its own. They run on unscaled time, since the window may have paused the game. A duration
// below 0 and an unset ease come from MechanicConfig.
class SampleWindowAnimation : public Component {
public:
    Ref<CanvasGroup> Alpha;
    Ref<SceneObject> Transform;
    Ref<CanvasGroup> BlackImage;

    static void Describe(Fields<SampleWindowAnimation>& f);

    void Stop(bool complete);
    bool IsPlaying() const;

protected:
    struct Settings {
        float Seconds;
        Ease AlphaEase;
        Ease ScaleEase;
    };
    Settings Resolve(float configSeconds, Ease configAlpha, Ease configScale) const;

    // Plays the sequence to its end, unless Stop or Instant end it first; only then are the end values set.
    Routine Run(Ref<TweenSequence> sequence);
    Ref<TweenSequence> NewSequence();
    Ref<Tween> FadeTo(float alpha, float seconds, Ease ease);
    Ref<Tween> FadeBlackTo(float alpha, float seconds, Ease ease);
    Ref<Tween> ScaleTo(float scale, float seconds, Ease ease);
    void Set(float alpha, float blackAlpha, float scale);
    virtual void SetEnd() = 0;
    void FinishNow();

    float GetAlpha() const;
    void SetAlpha(float alpha);
    float GetBlackAlpha() const;
    void SetBlackAlpha(float alpha);
    float GetScale() const;
    void SetScale(float scale);

    uint32_t _generation = 0; // Tells a Play from what ended it.

private:
    float _tweenTime = -1;
    Ease _alphaEase = Ease::Unset;
    Ease _scaleEase = Ease::Unset;
    Ref<TweenSequence> _current;
};

// Fades in and grows from 0.8 while the window opens.
class SampleWindowOpenAnimation final : public SampleWindowAnimation, public IWindowOpenAnimation {
public:
    Routine Play() override;
    void Stop(bool complete) override { SampleWindowAnimation::Stop(complete); }
    void Instant() override { FinishNow(); }

private:
    void SetEnd() override { Set(1, 1, 1); }
};

// Fades out and shrinks a little while the window closes.
class SampleWindowCloseAnimation final : public SampleWindowAnimation, public IWindowCloseAnimation {
public:
    Routine Play() override;
    void Stop(bool complete) override { SampleWindowAnimation::Stop(complete); }
    void Instant() override { FinishNow(); }

private:
    // Not the 0.95 at which the tween ends: the window is out of sight by then.
    void SetEnd() override { Set(0, 0, 0.9f); }
};

} // namespace corvane
