/*
 * Defines the constants that tie each kind of peer message to a number, a name for logs, its C++
 * class and a function that makes an empty message of that class. A sender takes the event code
 * from the message's kind, and a receiver finds the kind again from the code. Both players'
 * programs must therefore agree on the numbers: giving a kind another number makes the partner
 * read its bytes as a different message.
 */
#include "game/model/coop/network/network_messages.h"

namespace corvane {

namespace {

// Gives each message class a maker with the same signature, so that the entries can hold plain
// function pointers. The class needs a constructor without arguments, and the caller owns the
// result through the base class.
template <class T>
std::unique_ptr<MessageBase> NewMessage() {
    return std::make_unique<T>();
}

} // namespace

// Constant, so that they exist before any code runs. Ids 5, 10 and 17 are free, and none lies above 31.
constinit const MessageType MessageType::Invalid{0, "Invalid", nullptr, nullptr};
// Numbers of real kinds start at 1, because 0 belongs to Invalid, which Decode turns into no
// message.
constinit const MessageType MessageType::Spawn{1, "Spawn", &typeid(SpawnMessage), &NewMessage<SpawnMessage>};
// The one kind that NetworkManager::Send holds back, to merge the changes of each object.
constinit const MessageType MessageType::HitPointsChanged{2, "HitPointsChanged", &typeid(HitpointsChangedMessage),
                                                          &NewMessage<HitpointsChangedMessage>};
// This kind and DestroyObject make Send discard the hit-point changes still waiting for the same
// object.
constinit const MessageType MessageType::BeforeDestroyObject{
    3, "BeforeDestroyObject", &typeid(BeforeDestroyObjectMessage), &NewMessage<BeforeDestroyObjectMessage>};
constinit const MessageType MessageType::DestroyObject{4, "DestroyObject", &typeid(DestroyObjectMessage),
                                                       &NewMessage<DestroyObjectMessage>};
// The partner's half of the ready step; PlayMessage, number 19, does the same for the play step.
constinit const MessageType MessageType::PlayerReady{6, "PlayerReady", &typeid(PlayerReadyMessage),
                                                     &NewMessage<PlayerReadyMessage>};
// The network manager has no handler of its own for this kind, so it reaches the game through
// ReceivedEvent, as do CustomEvent, the bonus kinds and others.
constinit const MessageType MessageType::SyncTime{7, "SyncTime", &typeid(SyncTimeMessage),
                                                  &NewMessage<SyncTimeMessage>};
constinit const MessageType MessageType::CustomEvent{8, "CustomEvent", &typeid(CustomEventMessage),
                                                     &NewMessage<CustomEventMessage>};
constinit const MessageType MessageType::Setup{9, "Setup", &typeid(SetupMessage), &NewMessage<SetupMessage>};
// Each NetworkTransform picks this kind out of ReceivedEvent and then compares the object id, so
// one message moves one copy.
constinit const MessageType MessageType::FastUpdatePosition{
    11, "FastUpdatePosition", &typeid(FastUpdatePositionMessage), &NewMessage<FastUpdatePositionMessage>};
// The namespace is spelled out because the constant and the message class share a name. Inside
// this initializer the plain name would find the member of MessageType, which is not a type. The
// entries below with the same prefix need it for the same reason.
constinit const MessageType MessageType::AddBonusMessage{12, "AddBonusMessage", &typeid(corvane::AddBonusMessage),
                                                         &NewMessage<corvane::AddBonusMessage>};
constinit const MessageType MessageType::RemoveBonusMessage{
    13, "RemoveBonusMessage", &typeid(corvane::RemoveBonusMessage), &NewMessage<corvane::RemoveBonusMessage>};
constinit const MessageType MessageType::ResetTimeBonusMessage{
    14, "ResetTimeBonusMessage", &typeid(corvane::ResetTimeBonusMessage), &NewMessage<corvane::ResetTimeBonusMessage>};
constinit const MessageType MessageType::ReviveInfoMessage{15, "ReviveInfoMessage", &typeid(corvane::ReviveInfoMessage),
                                                           &NewMessage<corvane::ReviveInfoMessage>};
constinit const MessageType MessageType::SpectatorChangeMessage{16, "SpectatorChangeMessage",
                                                                &typeid(corvane::SpectatorChangeMessage),
                                                                &NewMessage<corvane::SpectatorChangeMessage>};
constinit const MessageType MessageType::EmojiMessage{18, "EmojiMessage", &typeid(corvane::EmojiMessage),
                                                      &NewMessage<corvane::EmojiMessage>};
constinit const MessageType MessageType::PlayMessage{19, "PlayMessage", &typeid(corvane::PlayMessage),
                                                     &NewMessage<corvane::PlayMessage>};
// Unlike the other destroy kinds it names the objects to keep, not one to remove, and so carries a
// list of ids.
constinit const MessageType MessageType::DestroyAllRemoteExcept{20, "DestroyAllRemoteExcept",
                                                                &typeid(corvane::DestroyAllRemoteExcept),
                                                                &NewMessage<corvane::DestroyAllRemoteExcept>};
constinit const MessageType MessageType::KillsSyncMessage{21, "KillsSyncMessage", &typeid(corvane::KillsSyncMessage),
                                                          &NewMessage<corvane::KillsSyncMessage>};
// Its arrival only sets a flag in the manager before the listeners are told.
constinit const MessageType MessageType::EndMissionMessage{22, "EndMissionMessage", &typeid(corvane::EndMissionMessage),
                                                           &NewMessage<corvane::EndMissionMessage>};
// Has to reach the partner before Setup despite its higher number: the numbers say nothing about
// order.
constinit const MessageType MessageType::VersionCheck{23, "VersionCheck", &typeid(VersionCheckMessage),
                                                      &NewMessage<VersionCheckMessage>};
constinit const MessageType MessageType::FullSync{24, "FullSync", &typeid(FullSyncMessage),
                                                  &NewMessage<FullSyncMessage>};
constinit const MessageType MessageType::PickupItemSyncMessage{
    25, "PickupItemSyncMessage", &typeid(corvane::PickupItemSyncMessage), &NewMessage<corvane::PickupItemSyncMessage>};
constinit const MessageType MessageType::PickupObjectMessage{
    26, "PickupObjectMessage", &typeid(corvane::PickupObjectMessage), &NewMessage<corvane::PickupObjectMessage>};
constinit const MessageType MessageType::OffScreenShipsSyncMessage{27, "OffScreenShipsSyncMessage",
                                                                   &typeid(corvane::OffScreenShipsSyncMessage),
                                                                   &NewMessage<corvane::OffScreenShipsSyncMessage>};
constinit const MessageType MessageType::CustomCounterSyncMessage{28, "CustomCounterSyncMessage",
                                                                  &typeid(corvane::CustomCounterSyncMessage),
                                                                  &NewMessage<corvane::CustomCounterSyncMessage>};
constinit const MessageType MessageType::CarrierPlatformChoosedMessage{
    29, "CarrierPlatformChoosedMessage", &typeid(corvane::CarrierPlatformChoosedMessage),
    &NewMessage<corvane::CarrierPlatformChoosedMessage>};
// Handled by the objects registry first and by the ReceivedEvent listeners after it.
constinit const MessageType MessageType::ShipSleepMessage{30, "ShipSleepMessage", &typeid(corvane::ShipSleepMessage),
                                                          &NewMessage<corvane::ShipSleepMessage>};
constinit const MessageType MessageType::DamageBlockerStateMessage{31, "DamageBlockerStateMessage",
                                                                   &typeid(corvane::DamageBlockerStateMessage),
                                                                   &NewMessage<corvane::DamageBlockerStateMessage>};

} // namespace corvane
