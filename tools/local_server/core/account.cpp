/*
 * Loads one player's model on first use, numbers and stores the events pushed to that player, and
 * writes the model back. Model keeps the text it read, and Save compares with it to decide whether
 * the store needs a write. An event is stored before it joins the turn's deliveries.
 */
#include "local_server/core/account.h"

#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/serialization/json_view.h"
#include "local_server/connection/new_account.h"
#include "local_server/core/turn.h"

namespace corvane {

ServerData& Account::Model() {
    if (_model)
        return *_model;
    // Empty text means that no model is stored yet; as it stays empty here, Save finds a
    // difference and stores the new model.
    _storedText = _turn.Store().Model(_uid);
    if (!_storedText.empty()) {
        _model = FromPlainJson<Ptr<ServerData>>(_storedText);
    } else {
        _model = MakeNewAccount(_uid, _turn.Now);
        if (const auto& shape = _turn._backend.Options.ShapeNewAccount)
            shape(*_model);
    }
    // A new account's first turn counts from what it is made with, which the books take as its start.
    if (_turn._backend.Options.OnStored)
        _heldBefore = ItemsAndPlatformsOf(*_model);
    return *_model;
}

bool Account::Holding() const {
    return _turn._held != nullptr;
}

void Account::Hold(std::function<void()> push) {
    // Callers check Holding first, since without it there is no list to add to.
    _turn._held->push_back(std::move(push));
}

void Account::Send(EventResponse& event) {
    event.Id = _turn.Store().LastEvent(_uid) + 1;
    std::string message(AsText(_turn._serializer.SerializeEvent(event).Content()));
    _turn.Store().KeepEvent(_uid, message);
    _turn._deliveries.push_back({_uid, std::move(message)});
}

void Account::PushPlayer() {
    PlayerChangedEventResponse event;
    event.Data = Player();
    Push(event);
}

void Account::Save() {
    if (!_model)
        return;
    if (const std::string text = ToPlainJson(_model); text != _storedText)
        _turn.Store().SetModel(_uid, text);
    if (_heldBefore)
        AddDifferences(_uid, *_heldBefore, ItemsAndPlatformsOf(*_model), _turn._stored.Changes);
}

} // namespace corvane
