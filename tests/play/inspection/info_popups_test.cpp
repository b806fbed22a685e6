/*
 * Opens the full and the small info popup in a running client and checks what they show for ships,
 * blueprints and currencies, and what their buy button does. A popup has two layers: the shell,
 * which carries the header, and the inner content, which carries the rest. The fixture finds the
 * open shell, waits until its content is of the wanted type and then reads nodes by path. One
 * popup is examined at a time, so the old one is closed before the next opens. The texts and
 * amounts expected here come from the sample configs and the booted player's state.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The file argument names the folder under Configs and the name argument the asset within it. T
// has to fit the kind of record stored there.
template <class T>
Ptr<T> SampleRecord(std::string_view file, std::string_view name) {
    return ResourceSystem::Load<T>(AssetResolver::MakeId(std::string("Assets/Editor/Configs/") + std::string(file) +
                                                         "/" + std::string(name) + ".asset"));
}

// The fixture is an Object as well because the buy callback further down takes it as its owner.
class InfoPopups : public testing::Test, public Object {
protected:
    // The client runs on for a while after the boot, and what has opened by then is closed.
    // Otherwise Shell() could pick up a popup that the test did not ask for.
    InfoPopups() {
        client.Boot();
        client.Run(2);
        CloseOpenWindows();
    }

    // Gives the first popup whose state is Open. Windows of other kinds are passed over, and so is
    // a popup in another state, such as one on its way in or out. Null means that no popup is
    // open, which the wait for a closed popup relies on.
    static Ref<Popup> Shell() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<Popup>(dynamic_cast<Popup*>(window.Get()));
                popup && popup->State() == WindowState::Open)
                return popup;
        return nullptr;
    }

    // Closes what is open and lets time pass before the new window is requested. Without that,
    // Shown() could find the previous popup, which often has the same content type, and return at
    // once with the old texts.
    template <class T>
    Ref<T> Open(const SceneObjectLinkSafe& content, Ptr<PopupInfoWindowData> data) {
        CloseOpenWindows();
        client.Run(0.5f);
        AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content.Id(), std::move(data)),
                                            false, false);
        return Shown<T>();
    }

    // Waits for an open shell whose content is a T, then steps twice more before the caller reads
    // it. The shell is looked up again after the steps instead of being kept from the wait.
    template <class T>
    Ref<T> Shown() {
        client.WaitUntil([] { return Shell() && Ref<T>(dynamic_cast<T*>(Shell()->Inner().Get())); });
        client.Step(2);
        return Ref<T>(dynamic_cast<T*>(Shell()->Inner().Get()));
    }

    // Reads the shell, not the content, so a popup must be open: call it after Open() or Shown().
    static std::string Header() { return Shell()->Node().Find("Frame/Top/Title")->GetComponent<Label>()->Text(); }
    // Asks about the whole hierarchy, so a node under a hidden parent counts as hidden too. The
    // path starts at the content's own node and must exist there.
    static bool Active(const Component& content, std::string_view path) {
        return content.Node().Find(path)->IsActiveInHierarchy();
    }
    static std::string Text(const Component& content, std::string_view path) {
        return content.Node().Find(path)->GetComponent<Label>()->Text();
    }

    ClientDriver client;
};

TEST_F(InfoPopups, TheFullPopupExplainsAShipItsAbilitiesAndHowALackingOneIsGot) {
    // The player's own ship, as a tap on its slot opens it: its name, its one ability and no unlock text.
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*SampleRecord<ShipConfig>("ships", "Kestrel"));
    ASSERT_TRUE(kestrel);
    // Takes the slot's own way of opening the window instead of Open(), so the test also covers
    // the data that the slot hands over.
    ShipUtility::GetSlotData(*kestrel)->OpenWindow(kestrel);
    Ref<PopupInfo> popup = Shown<PopupInfo>();
    EXPECT_EQ(Header(), "Kestrel");
    EXPECT_EQ(popup->Type(), ItemType::Ship);
    EXPECT_EQ(popup->AbilityRows(), 1u);
    const auto lines = popup->AbilitiesContainer->GetComponentsInChildren<InfoAbilityItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Title->Text(), "Aegis");
    // The line of an ability the ship already has shows no rank label.
    EXPECT_FALSE(lines[0]->AvaliableRank->IsActive());
    EXPECT_FALSE(Active(*popup, "Unlock")) << "the player owns it";
    EXPECT_FALSE(Active(*popup, "Top/Words/Evolve"));
    EXPECT_FALSE(Active(*popup, "Controls")) << "nothing to buy";

    // A ship the player lacks, handed over as its config, says how it is got; unless asked not to, or as an ace.
    const Ptr<ShipConfig> vanta = SampleRecord<ShipConfig>("ships", "Vanta");
    // The slot data comes from the config, not from a ship of the player's, so nothing here marks
    // Vanta as owned.
    popup = Open<PopupInfo>(PopupInfo::Prefab(), Make<PopupInfoWindowData>(vanta, vanta->GetSlotData()));
    EXPECT_EQ(Header(), "Vanta");
    EXPECT_TRUE(popup->Shown().Is<ShipData>()) << "a bare ship config is shown as a ship";
    EXPECT_TRUE(Active(*popup, "Unlock"));
    EXPECT_EQ(Text(*popup, "Unlock/Text"), "Sold at the shipyard to pilots who can pay for it.");
    EXPECT_EQ(popup->AbilityRows(), 1u) << "the ability of Vanta's first rank, B";
    popup = Open<PopupInfo>(PopupInfo::Prefab(), Make<PopupInfoWindowData>(vanta, vanta->GetSlotData(), false, true));
    EXPECT_FALSE(Active(*popup, "Unlock")) << "HideUnlockInfo";
    // The mark sits on the slot data alone. The ship config and the window arguments are those of
    // the first Vanta popup, which did show the unlock text.
    const Ptr<UnislotData> ace = vanta->GetSlotData();
    ace->IsAce = true;
    popup = Open<PopupInfo>(PopupInfo::Prefab(), Make<PopupInfoWindowData>(vanta, ace));
    EXPECT_FALSE(Active(*popup, "Unlock")) << "an ace slot never shows it";

    // A blueprint is a recipe of the ship it evolves: the ship's name, its card progress and what to do.
    const Ptr<ItemConfig> card = SampleRecord<ItemConfig>("evolution_cards", "KestrelCard");
    popup = Open<PopupInfo>(PopupInfo::Prefab(), Make<PopupInfoWindowData>(card, card->GetSlotData()));
    EXPECT_EQ(Header(), "Kestrel");
    EXPECT_EQ(popup->Type(), ItemType::Ship);
    // Compared with the ship fetched at the top of the test: the card leads to the player's ship
    // itself, not to a fresh one made from the config.
    EXPECT_EQ(popup->Shown(), Ptr<Object>(kestrel)) << "the player's own ship";
    EXPECT_TRUE(Active(*popup, "Top/Words/Evolve"));
    EXPECT_EQ(Text(*popup, "Top/Words/Hint"), "Collect its cards to raise its rank.") << "the player owns it";
    EXPECT_EQ(Text(*popup, "Top/Words/Evolve/Bar/Text"), "0 / 5") << "no blueprint against the price of rank B";
    EXPECT_FALSE(Active(*popup, "Unlock")) << "a recipe never tells how to unlock";
}

TEST_F(InfoPopups, ATapOnAHeadersCounterTellsOfItsCurrency) {
    const struct {
        std::string_view Counter;
        std::string_view Header;
    } counters[] = {
        {"Safe/Header/Energy", "Energy"}, {"Safe/Header/Coins", "Coins"}, {"Safe/Header/Crystals", "Crystals"}};
    for (const auto& counter : counters) {
        SCOPED_TRACE(counter.Counter);
        // The popup of the previous counter has to go first, or the header read below could still
        // be its own.
        CloseOpenWindows();
        client.Run(0.5f);
        ASSERT_TRUE(client.CanTap(counter.Counter));
        client.Tap(counter.Counter);
        // The returned content is not needed. The call is there for its wait, after which Header()
        // has an open shell to read.
        Shown<PopupSmallInfo>();
        EXPECT_EQ(Header(), counter.Header);
    }
}

TEST_F(InfoPopups, TheSmallPopupCountsWhatThePlayerHoldsAndItsButtonBuysOnlyWhenPaid) {
    // The crystal counter's info button: the currency with the player's amount.
    const Ptr<CurrencyConfig> crystals = SampleRecord<CurrencyConfig>("currencies", "Crystals");
    // The counter is a bare scene object with the component added, and its click handler is called
    // directly. No tap and no screen layout take part.
    const Ref<SceneObject> counter = SceneObject::Create("Counter");
    const Ref<UICurrencyItem> item = counter->AddComponent<UICurrencyItem>();
    item->SetData(ConfigId<CurrencyConfig>(crystals->ConfigId()));
    item->OnInfoButtonClick();
    Ref<PopupSmallInfo> popup = Shown<PopupSmallInfo>();
    EXPECT_EQ(Header(), "Crystals");
    EXPECT_EQ(Text(*popup, "Count"), "You have: 20");
    EXPECT_FALSE(Active(*popup, "Controls")) << "no buy data, no button";

    // The coins counter likewise: coins are a currency of their own, not the drones' experience, so they count.
    const Ptr<CurrencyConfig> coins = SampleRecord<CurrencyConfig>("currencies", "Coins");
    // Closed by hand because this path does not go through Open(). Shown() is to find the coins
    // popup, not the one for crystals.
    CloseOpenWindows();
    item->SetData(ConfigId<CurrencyConfig>(coins->ConfigId()));
    item->OnInfoButtonClick();
    popup = Shown<PopupSmallInfo>();
    EXPECT_EQ(Header(), "Coins");
    EXPECT_TRUE(Active(*popup, "Count"));
    EXPECT_EQ(Text(*popup, "Count"), "You have: 500");

    // The drones' experience hides its count, unless the caller names a number, which is spaced by thousands.
    const Ptr<CurrencyConfig> experience = CurrencyManagerConfig::Instance()->MateExperience.Load();
    // Experience is a currency config like the two above, so what hides the count is which
    // currency it is, not the type of the record.
    popup = Open<PopupSmallInfo>(PopupSmallInfo::Prefab(),
                                 Make<PopupInfoWindowData>(experience, experience->GetSlotData()));
    EXPECT_FALSE(Active(*popup, "Count"));
    popup = Open<PopupSmallInfo>(PopupSmallInfo::Prefab(),
                                 Make<PopupInfoWindowData>(experience, experience->GetSlotData(), false, false, 1500));
    EXPECT_TRUE(Active(*popup, "Count"));
    // The separator is a no-break space, so an ordinary space in the expected text would not
    // match.
    EXPECT_EQ(Text(*popup, "Count"), "You have: 1\u00A0500");

    // Fixed texts stand as they are, and an empty count hides its line.
    auto fixed = Make<PopupInfoWindowData>(crystals, crystals->GetSlotData());
    fixed->CustomData = Make<PopupInfoCustomData>();
    fixed->CustomData->Header = "A plain header";
    fixed->CustomData->Description = "popup_info_count";
    popup = Open<PopupSmallInfo>(PopupSmallInfo::Prefab(), fixed);
    EXPECT_EQ(Header(), "A plain header");
    EXPECT_EQ(Text(*popup, "Description"), "popup_info_count") << "not looked up";
    EXPECT_FALSE(Active(*popup, "Count"));

    // A button that can be bought but not paid looks ready, does nothing and warns; once paid it buys and closes.
    int bought = 0;
    const auto offer = Make<PopupInfoWindowData>(crystals, crystals->GetSlotData());
    offer->BuyData = Make<PopupInfoBuyData>();
    offer->BuyData->Callback = {this, [&bought] { ++bought; }};
    // Unlike the fixed texts above, the warning is a key that is looked up: the screen shows it as
    // "Get more".
    offer->BuyData->Warning = "buy_more_title";
    // CanBuy is set but CurrencyEnough is left alone until the first tap has been refused.
    // Together they give the button that looks Normal while its ClickEnabled is false.
    offer->BuyData->CanBuy = true;
    offer->BuyData->Price = Make<ShopItemConfigPrice>();
    offer->BuyData->Price->CurrencyConfig = CurrencyConfigLink(ConfigId<CurrencyConfig>(crystals->ConfigId()));
    offer->BuyData->Price->Value = 2500;
    popup = Open<PopupSmallInfo>(PopupSmallInfo::Prefab(), offer);
    EXPECT_TRUE(Active(*popup, "Controls"));
    EXPECT_EQ(popup->BuyButton->GetState(), ButtonState::Normal);
    EXPECT_FALSE(popup->BuyButton->ClickEnabled);
    // Looks for the number inside the label instead of comparing the whole text, and prints the
    // full label if it is absent.
    EXPECT_NE(popup->BuyButton->Text->Text().find("2500"), std::string::npos) << popup->BuyButton->Text->Text();
    client.Tap(Ref<SceneObject>(&popup->BuyButton->Node()));
    // Gives a wrong purchase or a wrong closing time to happen before the checks, and the warning
    // time to appear.
    client.Run(0.5f);
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(Shell()) << "a refused tap leaves the popup open";
    EXPECT_TRUE(client.Sees("Get more")) << "the warning of the buy data";

    // The same offer is changed and opened again, so this one flag accounts for the move from
    // Normal to CallToAction.
    offer->BuyData->CurrencyEnough = true;
    popup = Open<PopupSmallInfo>(PopupSmallInfo::Prefab(), offer);
    EXPECT_EQ(popup->BuyButton->GetState(), ButtonState::CallToAction);
    client.Tap(Ref<SceneObject>(&popup->BuyButton->Node()));
    // Waiting for the shell to go proves that the purchase closes the popup. The count is read
    // afterwards and must be exactly 1, since the refused tap added nothing.
    client.WaitUntil([] { return !Shell(); });
    EXPECT_EQ(bought, 1);

    // CurrencyEnough is still true from the step before, so it is not lack of money that disables
    // the button.
    offer->BuyData->Available = false;
    offer->BuyData->CanBuy = false;
    popup = Open<PopupSmallInfo>(PopupSmallInfo::Prefab(), offer);
    EXPECT_EQ(popup->BuyButton->Text->Text(), "Purchased");
    EXPECT_EQ(popup->BuyButton->GetState(), ButtonState::Disabled);
}

} // namespace
} // namespace corvane
