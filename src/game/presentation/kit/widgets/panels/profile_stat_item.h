#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"

namespace corvane {

// One statistic of a player's profile. `Name` and `Postfix` are keys of the string table.
struct ProfileStatData {
    int32_t Index = 0;
    std::string Name;
    int32_t Value = 0;
    int32_t MaxValue = 0; // Above 0, the value is shown against it.
    Ptr<corvane::Sprite> Icon;
    std::string Postfix; // A unit after a plain value; empty for none.

    ProfileStatData() = default;
    ProfileStatData(int32_t index, std::string name, int32_t value, int32_t maxValue, Ptr<corvane::Sprite> icon,
                    std::string postfix)
        : Index(index),
          Name(std::move(name)),
          Value(value),
          MaxValue(maxValue),
          Icon(std::move(icon)),
          Postfix(std::move(postfix)) {}
};

// A row of the profile's statistics. It fills itself a frame after it is given its data, so that rows made together
// are filled once they are laid out, and they come in one by one.
class UIProfileStatItem final : public Component {
public:
    static constexpr float FadeSeconds = 0.1f;
    static constexpr float PopFromScale = 1.1f;
    static constexpr float PopDelay = 0.07f;
    static constexpr float PopSeconds = 0.06f;

    Ref<CanvasGroup> CanvGroup;
    Ref<Label> StatName;
    Ref<Label> StatValueSimple;
    Ref<Image> StatIcon;

    static void Describe(Fields<UIProfileStatItem>& f);

    void SetData(ProfileStatData data);
    void SetAnimation();
    const ProfileStatData& Data() const { return _data; }

private:
    Routine FillNextFrame();
    void Fill();

    ProfileStatData _data;
    RoutineHandle _filling;
};

} // namespace corvane
