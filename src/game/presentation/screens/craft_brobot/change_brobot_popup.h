#pragma once

#include "game/ground/windows/popup.h"

#include <string>

namespace corvane {

class AudioClip;
class MateData;
class UniSlot;
enum class SlotKind : int32_t;

// The drones on the left and on the right of the ship, and a button for each side that puts the given drone there, or
// takes it off when it is there already.
class ChangeBrobotPopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        explicit Data(Ptr<corvane::MateData> mate) : MateData(std::move(mate)) {}

        Ptr<corvane::MateData> MateData;
    };

    static void Describe(Fields<ChangeBrobotPopup>& f);

    void BeforeOpen() override;
    void SetLeftBrobot();
    void SetRightBrobot();

    const Ref<UniSlot>& LeftSlot() const { return _leftSlot; }
    const Ref<UniSlot>& RightSlot() const { return _rightSlot; }
    const Ref<SceneObject>& LeftEmptySlot() const { return _leftEmptySlot; }

private:
    void Refresh(SlotKind kind, const Ref<UniSlot>& slot, const Ref<SceneObject>& empty);
    void SetBrobot(SlotKind kind);

    Ref<UniSlot> _leftSlot;
    Ref<UniSlot> _rightSlot;
    Ref<SceneObject> _leftEmptySlot;
    Ref<SceneObject> _rightEmptySlot;
    Ptr<AudioClip> _openSound;
    Ptr<AudioMixerGroup> _soundGroup;
    std::string _popupHeader;
};

} // namespace corvane
