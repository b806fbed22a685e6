#pragma once

#include "base/token.h"
#include "engine/scene/component.h"

namespace corvane {

class WindowBase;

// Shows the bars that cover the cut-out above and below the interface when the root canvas was shrunk to the safe
// area, except on the screens that need none.
class XUIBorderChecker final : public Component {
public:
    static void Describe(Fields<XUIBorderChecker>& f);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Check();
    void OnWindowOpening(WindowBase& window);

    Ref<SceneObject> _topBorder;
    Ref<SceneObject> _bottomBorder;
    Token _opening;
    Token _initialized;
};

} // namespace corvane
