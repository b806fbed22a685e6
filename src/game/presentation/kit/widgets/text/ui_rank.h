#pragma once

#include "engine/canvas/graphics/label.h"
#include "engine/scene/component.h"
#include "game/ground/connection/data/rank.h"

namespace corvane {

// An item's rank as its letter in the rank's colour.
class UIRank final : public Component {
public:
    static void Describe(Fields<UIRank>& f);

    // A rank that the balance has no colour for is shown in white.
    void SetData(Rank rank);
    // The rank for rich text, in the balance's rank format with the colour, the size and the letter; empty without a
    // format.
    static std::string GetRankWithFormat(Rank rank, int32_t size);

private:
    Ref<Label> _rankField;
};

} // namespace corvane
