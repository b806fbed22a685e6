/*
 * Runs the base menu, from its configured links to its clicks. The config copies its links into
 * parameters, the factory joins these with the injected services in a new presenter, and the
 * presenter subscribes to the view when it opens and lets go when it closes. Between the two,
 * clicks open the hangar or the launch question, and currency changes rewrite the balances.
 */
#include "game/screens/lobby/play_window_presenter.h"

#include "base/fields/fields.h"
#include "game/app/container/container.h"
#include "game/economy/currency/i_currency_data.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/server/data/server_data.h"
#include "game/server/session/i_connection_manager.h"
#include "game/ui/framework/i_view_manager.h"

namespace corvane {

void PlayWindowPresenterConfig::Describe(Fields<PlayWindowPresenterConfig>& f) {
    f.With(ConfigTypeId{453});
    f("Hangar", &PlayWindowPresenterConfig::Hangar);
    f("LaunchPopup", &PlayWindowPresenterConfig::LaunchPopup);
    DescribePrefab(f);
}

const Registered<PlayWindowPresenterConfig> registered;

// Makes a new object on each call, so an Opened callback set on one result does not show up in the
// next.
Ptr<PlayWindowPresenterParameters> PlayWindowPresenterConfig::Parameters() const {
    const Ptr<PlayWindowPresenterParameters> parameters = Make<PlayWindowPresenterParameters>();
    parameters->Hangar = Hangar.Id();
    parameters->LaunchPopup = LaunchPopup.Id();
    return parameters;
}

// Open and CreateData hand these references on to the presenter, so injection has to come before
// either is called.
void PlayWindowPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_connection, "_connection");
    needs.Inject(_windows, "_windows");
    needs.Inject(_views, "_views");
    needs.Inject(_currencies, "_currencies");
}

// The result is the view manager's own answer. CreateData builds the same kind of presenter but
// leaves the opening to its caller.
bool PlayWindowPresenterFactory::Open(PrefabId prefab, const Ptr<PlayWindowPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    const Ptr<IWindowPresenter<IPlayWindowView>> presenter =
        Make<PlayWindowPresenter>(parameters, _connection, _windows, _currencies);
    return _views->OpenScreen(prefab, presenter, pushCurrentToStack);
}

Ptr<WindowViewData<IPlayWindowView>>
PlayWindowPresenterFactory::CreateData(const Ptr<PlayWindowPresenterParameters>& parameters) {
    return Make<WindowViewData<IPlayWindowView>>(Ptr<IWindowPresenter<IPlayWindowView>>(
        Make<PlayWindowPresenter>(parameters, _connection, _windows, _currencies)));
}

PlayWindowPresenter::PlayWindowPresenter(Ptr<PlayWindowPresenterParameters> parameters,
                                         Ref<IConnectionManager> connection, Ref<IWindowManager> windows,
                                         Ref<ICurrencyManager> currencies)
    : _parameters(std::move(parameters)),
      _connection(std::move(connection)),
      _windows(std::move(windows)),
      _currencies(std::move(currencies)) {}

void PlayWindowPresenter::DoOpen(IPlayWindowView& view) {
    view.HangarClicked.Add(this, &PlayWindowPresenter::OpenHangar);
    view.LaunchClicked.Add(this, &PlayWindowPresenter::AskLaunch);
    // Any link of this chain may be missing, from the connection to the nickname; the name label
    // then keeps the text it has.
    const Ptr<ServerData> data = _connection ? _connection->Data() : nullptr;
    if (data && data->player && data->player->Nickname)
        view.SetPilotName(*data->player->Nickname);
    if (_currencies) {
        _currencies->ChangeEvent.Add(this, &PlayWindowPresenter::ShowCurrencies);
        // The event reports only later changes, so the first amounts are written by hand. Null
        // will do, as the handler ignores its argument.
        ShowCurrencies(nullptr);
    }
    // Comes last, so the callback finds the handlers attached and the menu filled.
    if (_parameters->Opened)
        _parameters->Opened();
}

// Takes back each subscription of DoOpen. Without this the currency event would go on calling a
// presenter whose menu is closed.
void PlayWindowPresenter::DoClose(IPlayWindowView& view) {
    view.HangarClicked.RemoveAll(this);
    view.LaunchClicked.RemoveAll(this);
    if (_currencies)
        _currencies->ChangeEvent.RemoveAll(this);
}

// Coins are the credits of the sample game.
void PlayWindowPresenter::ShowCurrencies(const Ptr<CurrencyConfig>&) {
    // A currency that is missing counts as 0: with no credits and 40 crystals the view gets 0 and
    // 40.
    const auto count = [](const Ptr<ICurrencyData>& currency) { return currency ? currency->Value() : 0; };
    // A change may arrive while no view is attached, and is then dropped; the next DoOpen reads
    // the amounts afresh.
    if (IPlayWindowView* view = View())
        view->SetCurrencies(count(_currencies->CreditCurrency()), count(_currencies->CrystalCurrency()));
}

void PlayWindowPresenter::OpenHangar() {
    _windows->OpenScreen(_parameters->Hangar, nullptr, false, true);
}

void PlayWindowPresenter::AskLaunch() {
    // What opens is the popup shell; the launch question travels in its data as the prefab for the
    // content.
    _windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(_parameters->LaunchPopup), false, true);
}

} // namespace corvane
