#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

#include <string>

namespace corvane {

// Says whether an object of the stage scrolls with it, and on which of its layers.
class StageObject final : public Component {
public:
    // Numbered the other way round from the spawn entries' layers.
    enum class Layer : int32_t { Ground = 0, Player = 1 };

    static void Describe(Fields<StageObject>& f);

    Signal<StageObject&> DisableEvent;
    Signal<StageObject&> ShiftableChangeEvent;

    Layer ShiftableLayer() const { return _layer; }
    bool Shiftable() const { return _shiftable; }
    void SetShiftable(bool value);

    void OnDisable() override;

private:
    Layer _layer = Layer::Ground;
    bool _shiftable = true;
    int32_t _lastSortOrder = 0;
    std::string _editorUserdata;
};
CORVANE_ENUM(StageObject::Layer, Ground, Player)

} // namespace corvane
