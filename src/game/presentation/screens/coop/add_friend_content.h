#pragma once

#include "base/ordered_map.h"
#include "base/token.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/component.h"
#include "game/ground/connection/player_id.h"
#include "game/model/battle/controller/ship_slot_data.h"

namespace corvane {

class ButtonController;
class IUserInfo;
class ShipData;
class UniSlot;

// The partner's card after a battle together: who it was, the ship and drones that the partner flew, and a button to
// ask the partner to be a friend, or to withdraw that request. The buttons follow the friends list while shown.
class AddFriendContent final : public Component {
public:
    static void Describe(Fields<AddFriendContent>& f);

    // The drones by slot id.
    void Init(IUserInfo* user, const Ptr<ShipData>& ship, const OrderedMap<int32_t, ShipSlotData>& slots);
    void SetUserInfo(IUserInfo* user);
    void UpdateButtons();
    void ActionAddFriend();
    void ActionRemoveFriend();

    PlayerId Uid() const { return _uid; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FillSlot(const Ref<UniSlot>& slot, const Ptr<Object>& item, const Ptr<class UnislotData>& data, int32_t level);

    PlayerId _uid;
    Token _getFriends;

    Ref<Image> _avatar;
    Ref<Image> _flag;
    Ref<Label> _nickname;
    Ref<Label> _vipLabel;
    Ref<SceneObject> _loadingHolder;
    Ref<ButtonController> _addButton;
    Ref<ButtonController> _removeButton;
    Ref<SceneObject> _friendIcon;
    Ref<UniSlot> _shipSlot;
    Ref<UniSlot> _leftMateSlot;
    Ref<UniSlot> _rightMateSlot;
    Ref<SceneObject> _leftEmpty;
    Ref<SceneObject> _rightEmpty;
    Ref<Label> _rating;
};

} // namespace corvane
