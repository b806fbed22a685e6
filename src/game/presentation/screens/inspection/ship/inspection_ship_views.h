#pragma once

#include "game/presentation/screens/inspection/inspection_item_page_view.h"

namespace corvane {

class Image;
class UI3DController;

// A ship's page as its presenter sees it: the framework's page with the amulet buttons, the credit upgrade and the
// ace marker.
class IInspectionItemShipView : public IInspectionItemView {
public:
    virtual Signal<>& OpenAugChooseEvent() = 0;
    virtual void SetAugChooseButtonState(bool hasAug, bool unlocked, int32_t unlockLevel) = 0;
    virtual void SetHasNewAug(bool hasNew) = 0;
    virtual void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                                      bool canBuy) = 0;
    virtual void SetAceState(bool active) = 0;
};

// The page of one ship: owned, its title, level, pilot, model, stats and upgrades; locked, its title, pilot, grey
// model and where it is got.
class InspectionItemShipView final : public InspectionItemPageView<IInspectionItemShipView> {
public:
    static void Describe(Fields<InspectionItemShipView>& f);

    Signal<>& OpenAugChooseEvent() override { return _openAugChoose; }

    void SetCreditButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool canBuy) override;
    void SetOwnedState(const Ptr<Object>& data) override;
    void SetLockedState(const Ptr<Object>& data) override;
    void SetAugChooseButtonState(bool hasAug, bool unlocked, int32_t unlockLevel) override;
    void SetHasNewAug(bool hasNew) override;
    void SetAceState(bool active) override;

    void OnAugClick() { _openAugChoose(); }

private:
    void ShowShip(const Ptr<Object>& data, const Ref<InfoTitle>& title, const Ref<Image>& pilot,
                  const Ref<UI3DController>& holder, const Ref<Image>& art);

    Ref<Image> _pilotLockedImage;
    Ref<UI3DController> _shipLockedHolder;
    Ref<Image> _pilotOwnedImage;
    Ref<UI3DController> _shipOwnedHolder;
    // The ship's picture, behind the model, for a ship without a menu model.
    Ref<Image> _shipOwnedArt;
    Ref<Image> _shipLockedArt;
    Ref<SceneObject> _aceBlock;
    std::vector<Ref<ButtonController>> _augButtons;
    std::vector<Ref<SceneObject>> _newAug;
    std::string _augUnlockWarningString;
    std::string _augEmptyWarningString;
    Signal<> _openAugChoose;
};

} // namespace corvane
