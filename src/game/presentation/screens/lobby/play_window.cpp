/*
 * Draws what its presenter tells it to and answers taps by raising the signals of IPlayWindowView,
 * so no decision about offers or maintenance is taken here. For the offers the order of calls
 * matters: SetOffersCount clears the old tiles and stores the total, and AddOffer then uses that
 * total to pick a column for each tile. Between BeforeOpen and AfterClose the screen also listens
 * to the lobby manager and the quest manager, the first to cut its own opening fade short, the
 * second to let won currency fly to the header.
 */
#include "game/presentation/screens/lobby/play_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/quest_config.h"
#include "game/model/quests/quest_manager_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// The strings are the keys under which the members are published, so a C++ member can be renamed
// while its key stays. The handlers at the end are private and are reached through these method
// names.
void PlayWindow::Describe(Fields<PlayWindow>& f) {
    f.Base<SingleSceneScreenView<IPlayWindowView>>();
    f("BottomPlate", &PlayWindow::_bottomPlate);
    f("TechWorksButton", &PlayWindow::_techWorksButton);
    f("TechWorksTimer", &PlayWindow::_techWorksTimer);
    f("SoundPressed", &PlayWindow::_soundPressed);
    f("LeftOfferSlot", &PlayWindow::LeftOfferSlot);
    f("RightOfferSlot", &PlayWindow::RightOfferSlot);
    f("MinCountLeftOffers", &PlayWindow::MinCountLeftOffers);
    f.Method("OnPVEClicked", &PlayWindow::OnPVEClicked);
    f.Method("OpenTechWorksWindowAction", &PlayWindow::OpenTechWorksWindowAction);
    f.Method("OpenMail", &PlayWindow::OpenMail);
    f.Method("OpenProfile", &PlayWindow::OpenProfile);
}

const Registered<PlayWindow> registered;

PrefabId PlayWindow::Prefab() {
    return UIPrefabConfig::Instance()->PlayWindow.Id();
}

// Raises ScreenOpenEvent once per real change to Open. The old state has to be compared before the
// base call, which takes over the new value; setting Open on a screen that is already open raises
// nothing.
void PlayWindow::SetState(WindowState value) {
    const bool opens = value == WindowState::Open && State() != WindowState::Open;
    SingleSceneScreenView<IPlayWindowView>::SetState(value);
    if (opens)
        ScreenOpenEvent();
}

// The plate fills the strip below a screen that is not fitted to the device's safe area.
void PlayWindow::BeforeOpen() {
    // What is subscribed here is removed in AfterClose. Both managers are optional, so either one
    // may be missing without keeping the screen from opening.
    SingleSceneScreenView<IPlayWindowView>::BeforeOpen();
    if (_bottomPlate) {
        const Ref<CanvasAspectUpdater>& aspect = UIRoot::CanvasAspectUpdater();
        _bottomPlate->SetActive(!(aspect && aspect->CanvasScaled()));
    }
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->AnimationUiShowStart.Add(this, &PlayWindow::OnInterfaceFadeIn);
    if (const Ref<IQuestManager> quests = AppController::Quests())
        quests->FinishEvent.Add(this, &PlayWindow::OnQuestFinished);
}

// RemoveAll(this) drops the subscriptions made in BeforeOpen; without it a later opening would add
// a second one and each finished quest would send its coins twice.
void PlayWindow::AfterClose() {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->AnimationUiShowStart.RemoveAll(this);
    if (const Ref<IQuestManager> quests = AppController::Quests())
        quests->FinishEvent.RemoveAll(this);
    SingleSceneScreenView<IPlayWindowView>::AfterClose();
}

// After the carrier's intro the whole interface fades in, this screen with it. Its own opening fade would only run
// unseen beneath that one and hold the input meanwhile, so a screen still opening opens at once.
void PlayWindow::OnInterfaceFadeIn() {
    if (const Ptr<corvane::WindowData> data = WindowData(); data && State() == WindowState::Opening)
        data->LastParameters.Instant = true;
}

// The social quests offered over this screen, the sign-in and the invitation, are claimed by the quest manager by
// itself (once the player is signed in, once the link is opened, or with the consolation), with no screen of their
// own to show what they paid; the header's counters wait for their pickup, so their coins fly to them from here.
void PlayWindow::OnQuestFinished(const Ptr<IQuestData>& quest, const RewardResultBase::List& rewards) {
    const QuestManagerConfig& config = *QuestManagerConfig::Instance();
    // True when the finished quest is one of the group's quests, compared by config id. A missing
    // group or a group without a quest list counts as no match. It dereferences the quest, so it
    // may run only after the null check below.
    const auto social = [&](const Ptr<ClientWindowLockedQuest>& group) {
        return group && std::ranges::any_of(OrEmpty(group->Quests), [&](const IQuestConfigLinkSafe& link) {
                   return link.ConfigId() == quest->Config()->ConfigId();
               });
    };
    // The order of the tests matters: the null check stands first because the lambda reads the
    // quest's config.
    if (!quest || !(social(config.FacebookLogin) || social(config.GroupInvite)))
        return;
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    if (!flights)
        return;
    // Only currency rewards with a positive value and a config that loads take flight; other kinds
    // of reward are passed over. The flight starts at the position of this screen's node.
    for (const Ptr<RewardResultBase>& reward : rewards)
        if (const auto currency = reward.As<RewardResultCurrency>(); currency && currency->Value > 0)
            if (const Ptr<CurrencyConfig> config = currency->Config.Load())
                flights->FlyCurrency(config, currency->Value, Node().Position());
}

// A tap counts only while canvas input is enabled, clicking is allowed and at most one finger is
// down. The press sound is optional: PlayEvent is raised even when there is no sound link or no
// sound manager.
void PlayWindow::OnPVEClicked() {
    const Ref<IInputManager> input = AppController::Input();
    if (!input || !input->CanvasUIEnabled() || !input->CanClick() || Input::Get().TouchCount() > 1)
        return;
    if (_soundPressed)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_soundPressed.Config().Get(), nullptr);
    PlayEvent();
}

// The presenter calls this again on every tick with the time left, so it has to stay cheap and
// repeatable. Button and timer are independent; a prefab may lack either.
void PlayWindow::ShowTechWorks(TimeSpan remaining) {
    if (_techWorksButton)
        _techWorksButton->SetActive(true);
    if (_techWorksTimer) {
        _techWorksTimer->Node().SetActive(true);
        _techWorksTimer->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
    }
}

void PlayWindow::HideTechWorks() {
    if (_techWorksButton)
        _techWorksButton->SetActive(false);
    if (_techWorksTimer)
        _techWorksTimer->Node().SetActive(false);
}

// Must come before the AddOffer calls of the same refresh, since the stored count decides how the
// tiles are split between the columns. A count of zero simply leaves the screen without tiles.
void PlayWindow::SetOffersCount(int32_t count) {
    _offersCount = count;
    LobbyOfferItem::ReturnAll(_offerItems);
}

void PlayWindow::AddOffer(const Ptr<IOfferStoreData>& offer, int32_t index) {
    if (!offer)
        return;
    const Ptr<OfferStoreConfig> config = offer->Config();
    const std::string name = config ? config->ToString() : std::string();
    const OfferStoreUIInfo* info = offer->GetUiInfo();
    if (!info) {
        Log::Error("UiInfo is null in {0}", name);
        return;
    }
    // The left column takes the larger half: with 5 offers half is ceil(2.5) = 3, so indices 0 to
    // 2 go left and 3 and 4 go right. With the default MinCountLeftOffers of 2, a single offer
    // stands left and two offers stand one on each side.
    const int32_t half = static_cast<int32_t>(std::ceil(_offersCount * 0.5));
    const bool left = _offersCount < MinCountLeftOffers || index < half;
    // Each column has its own prefab, so the side has to be settled before the prefab is looked
    // up.
    const SceneObjectLink& link = left ? info->LobbyUILeftPrefab : info->LobbyUIRightPrefab;
    const Ref<SceneObject> prefab = link.Id().Valid() ? link.Config() : nullptr;
    if (!prefab) {
        Log::Error("prefab is null in {0}", name);
        return;
    }
    const Ref<RectTransform> parent = left ? LeftOfferSlot : RightOfferSlot;
    // Without a slot for the column the tile hangs directly under the screen's own node instead of
    // being dropped.
    const Ref<SceneObject> parentObject = parent ? Ref<SceneObject>(&parent->Node()) : Ref<SceneObject>(&Node());
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parentObject);
    const Ref<LobbyOfferItem> item = spawned ? spawned->GetComponent<LobbyOfferItem>() : nullptr;
    if (!item) {
        Log::Error("LobbyOfferItem is null in {0} prefab {1}", name, link.Path());
        return;
    }
    item->SetData(offer);
    // Remembered so that the next SetOffersCount can hand the tile back.
    _offerItems.push_back(item);
}

} // namespace corvane
