#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/label.h"
#include "engine/tweens/tween.h"

#include <functional>

namespace corvane {

// A bar of one value, and under it optionally a second, against a maximum: drawn by the fillers' widths or by their
// fill amounts, with end caps that stay in sight. A change glides there unless it is told not to, and a countdown
// drains the bar over a time.
class ProgressBar : public Component {
public:
    Ref<RectTransform> Container;
    float PrimaryValue = 0;
    float SecondaryValue = 0;
    float MaxValue = 1;

    static void Describe(Fields<ProgressBar>& f);

    void SetData(float primaryValue, float maxValue, bool animate = true, Action onCompleteCallback = {},
                 Action onStartCallback = {});
    // Not animated, the bar is drawn and both actions run before this returns.
    virtual void SetData(float primaryValue, float secondaryValue, float maxValue, bool animate = true,
                         Action onCompleteCallback = {}, Action onStartCallback = {});
    void SequenceKill();
    // A width in size mode, a fill amount in fill mode.
    float CalcSize(float value, float maxValue, float containerWidth) const;
    void SetProgressText(std::string_view progressText);
    float GetPrimaryWidth() const { return WidthOf(_primaryFiller); }
    float GetSecondaryWidth() const { return WidthOf(_secondaryFiller); }
    float AnimationDuration() const { return _animationDuration; }
    Ease AnimationEase() const { return _animationEase; }
    void PlayCoroutineAnimation(float duration, float startValue = 1);
    void KillAnimation();

    void OnEnable() override;
    void OnDisable() override { SequenceKill(); }
    // Follows a track whose width has changed since it was drawn.
    void OnLateTick() override;

protected:
    float ContainerWidth() const { return Container ? Container->Width() : 0; }

private:
    float WidthOf(const Ref<Image>& filler) const;
    void Draw(const Ref<Image>& filler, float size);
    Ref<Tween> TweenTo(const Ref<Image>& filler, float size, float seconds);
    Routine CountDown(float duration, float startValue);

    Ref<Image> _primaryFiller;
    Ref<Image> _secondaryFiller;
    std::vector<Ref<Image>> _innerFillerImages;
    float _leftOffset = 0;
    float _rightOffset = 0;
    bool _isFilled = false;
    Ref<Label> _progressText;
    float _animationDuration = 0.3f;
    Ease _animationEase = Ease::OutQuad;
    Ref<TweenSequence> _sequence;
    RoutineHandle _countdown;
    bool _setted = false;
    float _drawnWidth = 0;
};

// A bar between two item slots, with lines out to them and optionally a handle to choose how much of the first
// value to spend: the rest of the bar then shows what substitutes make up.
class ProgressBarForSlots final : public ProgressBar {
public:
    static void Describe(Fields<ProgressBarForSlots>& f);

    void Init(float primaryValue, float secondaryValue, float maxValue, bool animate = true,
              Action onCompleteCallback = {}, Action onStartCallback = {},
              std::function<void(int)> handlerChangeAction = {});
    void SetData(float primaryValue, float secondaryValue, float maxValue, bool animate = true,
                 Action onCompleteCallback = {}, Action onStartCallback = {}) override;
    void HandlerChange(float value);
    void SetLines();
    bool HandlerVisible() const { return _handlerVisible; }

    void OnCreate() override;

private:
    static void SetWidth(const Ref<RectTransform>& rect, float width);

    Ref<SceneObject> _leftSlotBorder;
    Ref<SceneObject> _rightSlotBorder;
    Ref<RectTransform> _primaryLine;
    Ref<RectTransform> _secondaryLine;
    float _widthToSlot = 0;
    Ref<Slider> _handler;
    Ptr<AudioClip> _handlerChangeSound;
    Ptr<AudioMixerGroup> _soundGroup;
    bool _handlerVisible = false;
    float _minValue = 0;
    float _maxValue = 0;
    float _oldValue = 0;
    std::function<void(int)> _handlerChangeAction;
    bool _settingHandler = false;
};

// A whole number against a limit, counted up in its text, with its own picture once full.
class ProgressBlock final : public Component {
public:
    static void Describe(Fields<ProgressBlock>& f);

    void SetProgress(int32_t value, int32_t prevValue, int32_t limit);
    void Clear();

    void OnDisable() override { Clear(); }

private:
    void Write(int32_t value, int32_t limit) const;

    Ref<RectTransform> _progressContainer;
    Ref<RectTransform> _progressFiller;
    Ref<Image> _progressImage;
    Ref<Label> _progressText;
    std::string _progressFormat; // A key with {0}, the value, and {1}, the limit.
    float _progressAnimationDuration = 0.3f;
    Ease _progressAnimationEase = Ease::OutQuad;
    Ptr<Sprite> _progressSprite;
    Ptr<Sprite> _progressFullSprite;
    Ref<TweenSequence> _sequence;
};

} // namespace corvane
