/*
 * Turns values into bar lengths and moves the bars there. SetData stores the values, has CalcSize
 * work out lengths for the present track, and either draws them at once or starts a tween
 * sequence; OnLateTick draws again from the stored values when the track's width has changed. The
 * countdown is a routine that feeds SetData frame by frame. The slot bar wraps the same path to
 * place its lines once drawing is done, and lets a handle pick the first value. The block at the
 * end stands apart, with its own sequence for a width and a counted text.
 */
#include "game/presentation/kit/widgets/progress/progress_bar.h"

#include "engine/audio/audio_mixer.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/control.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<ProgressBar, ProgressBarForSlots, ProgressBlock> registered;

// By the server's clock; before there is one, by the game's own.
double SecondsNow() {
    if (const Ref<ITimeManager> time = AppController::Time())
        return static_cast<double>(time->SystemTimeUTC().Ticks()) / TimeSpan::TicksPerSecond;
    return Time::Unscaled();
}

} // namespace

void ProgressBar::Describe(Fields<ProgressBar>& f) {
    f("Container", &ProgressBar::Container);
    f("PrimaryFiller", &ProgressBar::_primaryFiller);
    f("SecondaryFiller", &ProgressBar::_secondaryFiller);
    f("InnerFillerImages", &ProgressBar::_innerFillerImages);
    f("LeftOffset", &ProgressBar::_leftOffset);
    f("RightOffset", &ProgressBar::_rightOffset);
    f("IsFilled", &ProgressBar::_isFilled);
    f("ProgressText", &ProgressBar::_progressText);
    f("AnimationDuration", &ProgressBar::_animationDuration);
    f("AnimationEase", &ProgressBar::_animationEase);
}

// A bar that has had no data starts empty; one that has keeps its last drawing when it is enabled
// again.
void ProgressBar::OnEnable() {
    if (_setted)
        return;
    for (const Ref<Image>& filler : {_primaryFiller, _secondaryFiller})
        Draw(filler, 0);
}

// The end caps take fixed room. While at least one whole unit is missing, the right offset stays
// free, and a positive value begins with the left offset. An offset stands for one unit, which
// leaves both the range and the width to share out. With offsets of 10 on a track of 100 and 5 of
// 10, the right cap leaves 9 units on 90, the left one 4 of 8 on 80, so the size is 10 + 40 = 50.
// A value of 9 gives 90, a value of 10 the full 100.
float ProgressBar::CalcSize(float value, float maxValue, float containerWidth) const {
    float width = containerWidth;
    if (maxValue > 1 && maxValue - value >= 1 && _rightOffset > 0) {
        maxValue -= 1;
        width -= _rightOffset;
    }
    float size = 0;
    if (value > 0) {
        size = _leftOffset;
        // A maximum of 1 falls to 0 here, as with 5 of 1; the division below is then skipped and
        // the whole width taken.
        if (value > 1 && _leftOffset > 0) {
            value = std::max(value - 1, 1.0f);
            maxValue -= 1;
            width -= _leftOffset;
        }
    }
    // Past its maximum a bar is full.
    size += maxValue > 0 ? width * value / maxValue : value > 0 ? width : 0;
    // Fill mode wants a share of the track: 50 of 100 becomes 0.5.
    if (_isFilled)
        return containerWidth > 0 ? size / containerWidth : 0;
    // With a left offset, 12 of 10 comes out longer than the track and is cut here. The inner
    // maximum keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(size, 0.0f, std::max(containerWidth, 0.0f));
}

float ProgressBar::WidthOf(const Ref<Image>& filler) const {
    if (!filler)
        return 0;
    const float width = RectTransform::Of(filler->Node()).Width();
    return _isFilled ? width * filler->FillAmount() : width;
}

// `size` has to come from CalcSize, which already gives the unit that the mode needs.
void ProgressBar::Draw(const Ref<Image>& filler, float size) {
    if (!filler)
        return;
    if (_isFilled)
        filler->SetFillAmount(size);
    else
        RectTransform::Of(filler->Node()).SetWidth(size);
}

// Only the goal and the time are given; the glide starts from the length the filler has. Null
// without a filler.
Ref<Tween> ProgressBar::TweenTo(const Ref<Image>& filler, float size, float seconds) {
    if (!filler)
        return nullptr;
    if (_isFilled)
        return Tweens::Property(filler, &Image::FillAmount, &Image::SetFillAmount, size, seconds)
            ->SetEase(_animationEase);
    const Ref<RectTransform> rect = &RectTransform::Of(filler->Node());
    return Tweens::Property(rect, &RectTransform::Width, &RectTransform::SetWidth, size, seconds)
        ->SetEase(_animationEase);
}

void ProgressBar::SetData(float primaryValue, float maxValue, bool animate, Action onCompleteCallback,
                          Action onStartCallback) {
    // The form with a second value is virtual, so a derived bar gets this call too.
    SetData(primaryValue, 0, maxValue, animate, std::move(onCompleteCallback), std::move(onStartCallback));
}

void ProgressBar::SetData(float primaryValue, float secondaryValue, float maxValue, bool animate,
                          Action onCompleteCallback, Action onStartCallback) {
    // The layout is settled first, since the lengths below are measured from the container's
    // width.
    if (Container)
        CanvasSystem::RebuildNow(*Container);
    PrimaryValue = primaryValue;
    SecondaryValue = secondaryValue;
    // A maximum of 0 or less cannot be divided by; taken as 1, it gives an empty bar for 0 and a
    // full one for 1 and more.
    MaxValue = maxValue > 0 ? maxValue : 1;
    const float width = ContainerWidth();
    // OnLateTick compares the track with this width to notice a change.
    _drawnWidth = width;
    for (const Ref<Image>& inner : _innerFillerImages) {
        if (inner)
            RectTransform::Of(inner->Node()).SetWidth(width);
    }
    // An older sequence would go on pulling the fillers towards its own goal.
    SequenceKill();
    _setted = true;
    const float primary = CalcSize(PrimaryValue, MaxValue, width);
    const float secondary = CalcSize(SecondaryValue, MaxValue, width);
    // A bar that does not glide is drawn now, also while the game's clock stands still.
    if (!animate || _animationDuration <= 0) {
        if (onStartCallback)
            onStartCallback();
        Draw(_primaryFiller, primary);
        Draw(_secondaryFiller, secondary);
        // Runs after the drawing, since the action may measure the fillers, as SetLines does.
        if (onCompleteCallback)
            onCompleteCallback();
        return;
    }
    _sequence = Tweens::Sequence(this);
    _sequence->Append(TweenTo(_primaryFiller, primary, _animationDuration));
    // Joined, not appended, so both fillers glide at the same time.
    _sequence->Join(TweenTo(_secondaryFiller, secondary, _animationDuration));
    if (onStartCallback)
        _sequence->OnStart(std::move(onStartCallback));
    if (onCompleteCallback)
        _sequence->OnComplete(std::move(onCompleteCallback));
}

// A bar is often filled before the row around it has settled: the words beside it in a list row take their room in
// a later layout, and a width drawn from the wider track would run on under its neighbours. The bar is then drawn
// again at its values, straight away, or, while it glides, once the glide has ended: cut short, the glide would never
// run its closing action, which its caller may wait on.
void ProgressBar::OnLateTick() {
    // Differences under half a unit are ignored, so tiny shifts in the layout do not cause a
    // redraw.
    if (!_setted || !Container || std::abs(ContainerWidth() - _drawnWidth) < 0.5f)
        return;
    // `_drawnWidth` stays as it was, so the difference is still found on a tick after the glide.
    if (const Ptr<TweenSequence> gliding = _sequence.Lock(); gliding && gliding->IsPlaying())
        return;
    SequenceKill();
    const float width = ContainerWidth();
    _drawnWidth = width;
    for (const Ref<Image>& inner : _innerFillerImages) {
        if (inner)
            RectTransform::Of(inner->Node()).SetWidth(width);
    }
    Draw(_primaryFiller, CalcSize(PrimaryValue, MaxValue, width));
    Draw(_secondaryFiller, CalcSize(SecondaryValue, MaxValue, width));
}

void ProgressBar::SequenceKill() {
    Tweens::Kill(_sequence);
}

void ProgressBar::SetProgressText(std::string_view progressText) {
    if (_progressText)
        _progressText->SetText(progressText);
}

// Drains the bar from full over `duration` seconds. `startValue` is both the first value and the
// maximum, so it sets the scale of PrimaryValue and not how long the bar begins.
void ProgressBar::PlayCoroutineAnimation(float duration, float startValue) {
    KillAnimation();
    _countdown = StartRoutine(CountDown(duration, startValue));
}

// Leaves the bar at its last drawing; only further updates stop.
void ProgressBar::KillAnimation() {
    StopRoutine(_countdown);
}

// The end is fixed once on the clock and a frame draws what is left until then, so slow frames do
// not make the countdown longer. With a duration of 10, a start value of 5 and 4 seconds left, it
// draws 2 of 5.
Routine ProgressBar::CountDown(float duration, float startValue) {
    const double end = SecondsNow() + duration;
    while (true) {
        co_yield WaitEndOfFrame();
        const double now = SecondsNow();
        // A duration of 0 or less leaves here too, before the division by it.
        if (now >= end || duration <= 0)
            break;
        const auto left = static_cast<float>(end - now);
        SetData(startValue * left / duration, 0, startValue, false);
    }
}

void ProgressBarForSlots::Describe(Fields<ProgressBarForSlots>& f) {
    f.Base<ProgressBar>();
    f("LeftSlotBorder", &ProgressBarForSlots::_leftSlotBorder);
    f("RightSlotBorder", &ProgressBarForSlots::_rightSlotBorder);
    f("PrimaryLine", &ProgressBarForSlots::_primaryLine);
    f("SecondaryLine", &ProgressBarForSlots::_secondaryLine);
    f("WidthToSlot", &ProgressBarForSlots::_widthToSlot);
    f("Handler", &ProgressBarForSlots::_handler);
    f("HandlerChangeSound", &ProgressBarForSlots::_handlerChangeSound);
    f("SoundGroup", &ProgressBarForSlots::_soundGroup);
}

// One listener for the life of the bar: Init is called again on every refill.
void ProgressBarForSlots::OnCreate() {
    if (_handler)
        _handler->Changed.Add(this, &ProgressBarForSlots::HandlerChange);
}

// `secondaryValue` includes the first value, so their difference is what substitutes add. The
// handle appears only if there is some of the first value and the two together exceed the maximum.
// With 6, 14 and 10 the substitutes make 8, so the handle runs from 2, the least the first value
// must give, to 6, all there is of it.
void ProgressBarForSlots::Init(float primaryValue, float secondaryValue, float maxValue, bool animate,
                               Action onCompleteCallback, Action onStartCallback,
                               std::function<void(int)> handlerChangeAction) {
    if (_handler) {
        _handlerVisible = secondaryValue > maxValue && primaryValue > 0;
        _handler->Node().SetActive(_handlerVisible);
        if (_handlerVisible) {
            _handler->SetRange(0, maxValue);
            // Substitutes that cover the maximum alone would make this negative; the lower bound
            // is then 0.
            _minValue = std::max(maxValue - (secondaryValue - primaryValue), 0.0f);
            _maxValue = std::min(primaryValue, maxValue);
            _handler->SetValueSilently(_maxValue);
            _oldValue = _maxValue;
            _handlerChangeAction = std::move(handlerChangeAction);
        }
    }
    SetData(primaryValue, secondaryValue, maxValue, animate, std::move(onCompleteCallback), std::move(onStartCallback));
}

// Both actions are wrapped. The lines are placed once the fillers have their final lengths, and
// before the caller's own action, which thus finds them in place.
void ProgressBarForSlots::SetData(float primaryValue, float secondaryValue, float maxValue, bool animate,
                                  Action onCompleteCallback, Action onStartCallback) {
    const Action started{this, [start = std::move(onStartCallback)] {
                             if (start)
                                 start();
                         }};
    const Action completed{this, [this, complete = std::move(onCompleteCallback)] {
                               SetLines();
                               if (complete)
                                   complete();
                           }};
    ProgressBar::SetData(primaryValue, secondaryValue, maxValue, animate, completed, started);
}

// Holds the handle within the bounds set by Init, reports the chosen number and draws the bar to
// it. Equal bounds leave nothing to choose, so the call ends at once.
void ProgressBarForSlots::HandlerChange(float value) {
    if (_maxValue < 0 || std::abs(_minValue - _maxValue) < 1e-5f)
        return;
    const float clamped = std::clamp(value, _minValue, _maxValue);
    if (clamped != value)
        _handler->SetValueSilently(clamped);
    // Between the bounds a change sounds; at a bound only the arrival does. With bounds of 2 and
    // 6, pulling on from 6 to 8 stays silent.
    const bool inside = clamped > _minValue && clamped < _maxValue;
    if (inside || std::abs(clamped - _oldValue) > 1e-5f)
        Control::PlayClip(_handlerChangeSound, _soundGroup);
    _oldValue = clamped;
    // The fraction is cut off: 3.7 is reported as 3.
    if (_handlerChangeAction)
        _handlerChangeAction(static_cast<int>(clamped));
    // The second value is put at the maximum, so its filler shows the rest that the first one
    // leaves.
    ProgressBar::SetData(clamped, _handler->Max(), _handler->Max(), false);
}

void ProgressBarForSlots::SetWidth(const Ref<RectTransform>& rect, float width) {
    if (rect)
        rect->SetWidth(width);
}

void ProgressBarForSlots::SetLines() {
    const bool left = PrimaryValue > 0;
    // A first value that reaches the maximum leaves no room for the second, so the right border
    // and line are hidden.
    const bool right = SecondaryValue > 0 && PrimaryValue < MaxValue;
    for (const auto& [object, shown] :
         {std::pair(_leftSlotBorder, left), std::pair(_rightSlotBorder, right),
          std::pair(_primaryLine ? Ref<SceneObject>(&_primaryLine->Node()) : nullptr, left),
          std::pair(_secondaryLine ? Ref<SceneObject>(&_secondaryLine->Node()) : nullptr, right)}) {
        if (object)
            object->SetActive(shown);
    }
    if (left)
        SetWidth(_primaryLine, GetPrimaryWidth() / 2 + _widthToSlot);
    // Half of the stretch the second value adds, then the empty track after it. On a track of 200
    // with lengths of 80 and 160 and 20 to the slot this makes 40 + 40 + 20 = 100, while the first
    // line gets 40 + 20 = 60.
    if (right)
        SetWidth(_secondaryLine, (GetSecondaryWidth() - GetPrimaryWidth()) / 2 +
                                     (ContainerWidth() - GetSecondaryWidth()) + _widthToSlot);
}

void ProgressBlock::Describe(Fields<ProgressBlock>& f) {
    f("ProgressContainer", &ProgressBlock::_progressContainer);
    f("ProgressFiller", &ProgressBlock::_progressFiller);
    f("ProgressImage", &ProgressBlock::_progressImage);
    f("ProgressText", &ProgressBlock::_progressText);
    f("ProgressFormat", &ProgressBlock::_progressFormat);
    f("ProgressAnimationDuration", &ProgressBlock::_progressAnimationDuration);
    f("ProgressAnimationEase", &ProgressBlock::_progressAnimationEase);
    f("ProgressSprite", &ProgressBlock::_progressSprite);
    f("ProgressFullSprite", &ProgressBlock::_progressFullSprite);
}

void ProgressBlock::Write(int32_t value, int32_t limit) const {
    if (_progressText)
        _progressText->SetText(Localized(_progressFormat, value, limit));
}

// Glides the bar and counts the text together, or sets both at once when the limit is reached, the
// duration is 0 or there is no filler. `prevValue` is where the text starts; the filler starts
// from its present width.
void ProgressBlock::SetProgress(int32_t value, int32_t prevValue, int32_t limit) {
    Clear();
    // With a full width of 200, 30 of 120 gives a target of 50, and 150 of 120 stops at 200.
    const float full = _progressContainer ? _progressContainer->Width() : 0;
    // A limit of 0 or less is a store without room: its bar stays empty, as a currency without a limit does.
    const float target = limit <= 0 ? 0.0f
                                    : std::clamp(full * static_cast<float>(value) / static_cast<float>(limit), 0.0f,
                                                 std::max(full, 0.0f));
    if (_progressImage)
        _progressImage->SetSprite(value < limit ? _progressSprite : _progressFullSprite);
    if (value < limit && _progressAnimationDuration > 0 && _progressFiller) {
        _sequence = Tweens::Sequence(this);
        _sequence->Append(Tweens::Property(_progressFiller, &RectTransform::Width, &RectTransform::SetWidth, target,
                                           _progressAnimationDuration)
                              ->SetEase(_progressAnimationEase));
        // The same time and ease as the filler's, so text and bar arrive together; the shown
        // number drops its fraction.
        _sequence->Join(Tweens::Between(this, static_cast<float>(prevValue), static_cast<float>(value),
                                        _progressAnimationDuration,
                                        [this, limit](float shown) { Write(static_cast<int32_t>(shown), limit); })
                            ->SetEase(_progressAnimationEase));
        return;
    }
    Write(value, limit);
    if (_progressFiller)
        _progressFiller->SetWidth(target);
}

// SetProgress calls this first, because an older count would go on writing its numbers into the
// text.
void ProgressBlock::Clear() {
    Tweens::Kill(_sequence);
}

} // namespace corvane
