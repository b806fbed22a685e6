#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class IOfferStoreData;
class IQuestData;
class Label;
class LobbyOfferItem;
class RectTransform;

// What the presenter of the play screen sees of it.
class IPlayWindowView : public IWindowView {
public:
    Signal<> ScreenOpenEvent;
    Signal<> PlayEvent;
    Signal<> OpenTechWorksEvent;
    Signal<> OpenMailEvent;
    Signal<> OpenProfileEvent;

    virtual void ShowTechWorks(TimeSpan remaining) = 0;
    virtual void HideTechWorks() = 0;
    // Takes every tile back and says how many come next.
    virtual void SetOffersCount(int32_t count) = 0;
    virtual void AddOffer(const Ptr<IOfferStoreData>& offer, int32_t index) = 0;
};

// The lobby's root screen over the carrier: the play button, the offer columns, the notice of announced maintenance,
// and the ways to the mail and the profile. It shows the carrier's sub-scene beneath it and opens once that is loaded.
// Its logic is PlayWindowPresenter.
class PlayWindow final : public SingleSceneScreenView<IPlayWindowView> {
public:
    static PrefabId Prefab();

    static void Describe(Fields<PlayWindow>& f);

    void SetState(WindowState value) override;

    void ShowTechWorks(TimeSpan remaining) override;
    void HideTechWorks() override;
    void SetOffersCount(int32_t count) override;
    void AddOffer(const Ptr<IOfferStoreData>& offer, int32_t index) override;

    // While fewer offers than this are shown, all of them stand in the left column.
    int32_t MinCountLeftOffers = 2;
    Ref<RectTransform> LeftOfferSlot;
    Ref<RectTransform> RightOfferSlot;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnPVEClicked();
    void OnInterfaceFadeIn();
    void OnQuestFinished(const Ptr<IQuestData>& quest, const RewardResultBase::List& rewards);
    void OpenTechWorksWindowAction() { OpenTechWorksEvent(); }
    void OpenMail() { OpenMailEvent(); }
    void OpenProfile() { OpenProfileEvent(); }

    Ref<SceneObject> _bottomPlate;
    Ref<SceneObject> _techWorksButton;
    Ref<Label> _techWorksTimer;
    SoundEventsChainLink _soundPressed;
    std::vector<Ref<LobbyOfferItem>> _offerItems;
    int32_t _offersCount = 0;
};

} // namespace corvane
