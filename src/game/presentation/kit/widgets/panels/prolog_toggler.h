#pragma once

#include "base/token.h"
#include "engine/scene/component.h"

namespace corvane {

// Shows objects only while the tutorial's prologue runs, or, turned round, only once it is over.
class PrologToggler final : public Component {
public:
    struct Panel {
        Ref<SceneObject> _target;
        bool _not = false; // Shown outside the prologue.

        static void Describe(Fields<Panel>& f);
    };

    static void Describe(Fields<PrologToggler>& f);

    void Apply();

    void OnEnable() override;
    void OnDisable() override { _finishToken.Dispose(); }

private:
    std::vector<Panel> _targets;
    Token _finishToken;
};

} // namespace corvane
