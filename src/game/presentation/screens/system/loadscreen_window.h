#pragma once

#include "engine/scene/component.h"

namespace corvane {

class KitBar;
class Label;

// The loading screen's view: a bar, the text of whoever waits under it, and a tip. The tip comes only once the game
// has started, from the tips whose conditions hold; without one its label is hidden.
class LoadscreenWindow final : public Component {
public:
    static void Describe(Fields<LoadscreenWindow>& f);

    // A share outside 0..1 is clamped, and one that is not a number leaves the bar alone. The status is for the logs
    // and is not shown.
    void SetProgress(float value, std::string_view text, std::string_view status);

    void OnEnable() override;

    float ShownProgress() const;
    std::string ShownText() const;

private:
    Ref<KitBar> _progressBar;
    Ref<Label> _text;
    Ref<Label> _tipText;
    Ref<Label> _statusErrorText;
};

} // namespace corvane
