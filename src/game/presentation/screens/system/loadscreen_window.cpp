/*
 * Feeds the bar and labels of the loading screen: enabling it picks the tip, and SetProgress
 * writes the share and the text that the two getters read back.
 */
#include "game/presentation/screens/system/loadscreen_window.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/kit_widgets.h"

#include <cmath>

namespace corvane {

void LoadscreenWindow::Describe(Fields<LoadscreenWindow>& f) {
    f("ProgressBar", &LoadscreenWindow::_progressBar).Required();
    f("Text", &LoadscreenWindow::_text).Required();
    f("TipText", &LoadscreenWindow::_tipText);
    f("StatusErrorText", &LoadscreenWindow::_statusErrorText);
}

const Registered<LoadscreenWindow> registered;

void LoadscreenWindow::OnEnable() {
    if (!_tipText)
        return;
    // Before the runner is initialized the mechanic config is not touched, and the empty tip hides
    // the label.
    const std::string tip =
        Runner::Initialized() ? TipValues::Pick(MechanicConfig::Instance()->Tips, Random::Current()) : std::string();
    _tipText->Node().SetActive(!tip.empty());
    if (!tip.empty())
        _tipText->SetText(Localized(tip));
}

void LoadscreenWindow::SetProgress(float value, std::string_view text, std::string_view) {
    // std::clamp would hand a NaN on unchanged, as its comparisons are false, so the test comes
    // first; 1.2 becomes 1.
    if (!std::isnan(value))
        _progressBar->SetValue(std::clamp(value, 0.0f, 1.0f));
    _text->SetText(text);
}

float LoadscreenWindow::ShownProgress() const {
    return _progressBar->Value();
}

std::string LoadscreenWindow::ShownText() const {
    return std::string(_text->Text());
}

} // namespace corvane
