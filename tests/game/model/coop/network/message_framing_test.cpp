/*
 * Pins the bytes of the co-op messages and the registry that ties a message id to its kind and
 * class. A message becomes one byte of kind id, one reliable byte and its fields; MessageFactory
 * goes the other way, filling an empty message of the kind from the bytes. Kinds are shared
 * objects compared by address. Their send counts and the buffer pool outlast a test, so the tests
 * that count sends or free buffers reset them first.
 */
#include "base/stream/byte_data.h"
#include "game/model/coop/network/message_factory.h"
#include "game/model/coop/network/network_messages.h"
#include "support/allocations.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Bytes Hex(std::string_view text) {
    return FromHex(text).value();
}

TEST(MessageTypeTest, EachIdOfTheRegistryGivesItsKindAndEveryOtherGivesInvalid) {
    // Ids 5, 10 and 17 have no row. Kind is a reference, so the address checks below compare with
    // the registry's own object and not with a copy.
    const struct {
        int Id;
        const MessageType& Kind;
        const std::type_info& Class;
    } kinds[] = {
        {1, MessageType::Spawn, typeid(SpawnMessage)},
        {2, MessageType::HitPointsChanged, typeid(HitpointsChangedMessage)},
        {3, MessageType::BeforeDestroyObject, typeid(BeforeDestroyObjectMessage)},
        {4, MessageType::DestroyObject, typeid(DestroyObjectMessage)},
        {6, MessageType::PlayerReady, typeid(PlayerReadyMessage)},
        {7, MessageType::SyncTime, typeid(SyncTimeMessage)},
        {8, MessageType::CustomEvent, typeid(CustomEventMessage)},
        {9, MessageType::Setup, typeid(SetupMessage)},
        {11, MessageType::FastUpdatePosition, typeid(FastUpdatePositionMessage)},
        {12, MessageType::AddBonusMessage, typeid(AddBonusMessage)},
        {13, MessageType::RemoveBonusMessage, typeid(RemoveBonusMessage)},
        {14, MessageType::ResetTimeBonusMessage, typeid(ResetTimeBonusMessage)},
        {15, MessageType::ReviveInfoMessage, typeid(ReviveInfoMessage)},
        {16, MessageType::SpectatorChangeMessage, typeid(SpectatorChangeMessage)},
        {18, MessageType::EmojiMessage, typeid(EmojiMessage)},
        {19, MessageType::PlayMessage, typeid(PlayMessage)},
        {20, MessageType::DestroyAllRemoteExcept, typeid(DestroyAllRemoteExcept)},
        {21, MessageType::KillsSyncMessage, typeid(KillsSyncMessage)},
        {22, MessageType::EndMissionMessage, typeid(EndMissionMessage)},
        {23, MessageType::VersionCheck, typeid(VersionCheckMessage)},
        {24, MessageType::FullSync, typeid(FullSyncMessage)},
        {25, MessageType::PickupItemSyncMessage, typeid(PickupItemSyncMessage)},
        {26, MessageType::PickupObjectMessage, typeid(PickupObjectMessage)},
        {27, MessageType::OffScreenShipsSyncMessage, typeid(OffScreenShipsSyncMessage)},
        {28, MessageType::CustomCounterSyncMessage, typeid(CustomCounterSyncMessage)},
        {29, MessageType::CarrierPlatformChoosedMessage, typeid(CarrierPlatformChoosedMessage)},
        {30, MessageType::ShipSleepMessage, typeid(ShipSleepMessage)},
        {31, MessageType::DamageBlockerStateMessage, typeid(DamageBlockerStateMessage)},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Kind.Name());
        EXPECT_EQ(&MessageType::GetById(kind.Id), &kind.Kind);
        EXPECT_EQ(kind.Kind.Id(), kind.Id);
        ASSERT_NE(kind.Kind.Type(), nullptr);
        EXPECT_EQ(*kind.Kind.Type(), kind.Class);
        // The empty message that the factory fills is of the class, and already of the kind.
        const std::unique_ptr<MessageBase> empty = kind.Kind.MakeEmpty();
        ASSERT_NE(empty, nullptr);
        // Applied to a reference to the polymorphic base, typeid gives the class of the object
        // itself, not MessageBase.
        const MessageBase& made = *empty;
        EXPECT_EQ(typeid(made), kind.Class);
        EXPECT_EQ(&empty->Type(), &kind.Kind);
    }
    // The count ties the table to the registry: a kind registered without a row here fails this
    // line.
    EXPECT_EQ(MessageType::Messages().size(), std::size(kinds) + 1) << "Invalid too";
    EXPECT_EQ(MessageType::Messages().at(0), &MessageType::Invalid);
    // Ids are compared as whole integers. Cut to one byte, 256 + 4 would be read as 4, which is
    // DestroyObject.
    for (const int id : {0, 5, 10, 17, 32, 254, 255, -1, 256, 256 + 4})
        EXPECT_EQ(&MessageType::GetById(id), &MessageType::Invalid) << id;
    EXPECT_EQ(MessageType::Invalid.Type(), nullptr);
    EXPECT_EQ(MessageType::Invalid.MakeEmpty(), nullptr);
}

TEST(MessageTypeTest, SendsAreCountedPerKindUntilReset) {
    // The counts belong to the shared kinds, so sends from earlier tests in the same process would
    // otherwise be included.
    MessageType::Reset();
    EXPECT_EQ(MessageType::Spawn.GetIdForSend(), 1);
    EXPECT_EQ(MessageType::Spawn.GetIdForSend(), 1);
    EXPECT_EQ(MessageType::FullSync.GetIdForSend(), 24);
    EXPECT_EQ(MessageType::Spawn.SentCount(), 2u);
    EXPECT_EQ(MessageType::FullSync.SentCount(), 1u);
    EXPECT_EQ(MessageType::PlayMessage.SentCount(), 0u);
    MessageType::Reset();
    EXPECT_EQ(MessageType::Spawn.SentCount(), 0u);
    EXPECT_EQ(MessageType::FullSync.SentCount(), 0u);
}

TEST(MessageFramingTest, AMessageIsItsKindItsReliableByteAndItsFields) {
    // A small object id is one byte with its top bit set: 5 becomes 0x80 | 5 = 85. Larger ones
    // begin with a byte count: 300 is 0x012c, written 02 2c 01. The value 128 needs the top bit
    // for itself, so it takes the counted form 01 80.
    const struct {
        const char* Name;
        Bytes Data;
        const char* Hex;
    } forms[] = {
        {"object 5 in one byte", DestroyObjectMessage(5).GetData(), "040185"},
        {"object 300 in two bytes, lowest first", DestroyObjectMessage(300).GetData(), "0401022c01"},
        {"object 128 in one byte, no longer in the short form", DestroyObjectMessage(128).GetData(), "04010180"},
        {"no fields", PlayMessage().GetData(), "1301"},
        {"no fields", PlayerReadyMessage().GetData(), "0601"},
    };
    for (const auto& form : forms)
        EXPECT_EQ(ToHex(form.Data), form.Hex) << form.Name;
}

TEST(MessageFramingTest, TheBufferOfTheByteFormGoesBackToThePool) {
    ByteDataPool::Clear();
    DestroyAllRemoteExcept large(std::vector<uint64_t>(200, UINT64_MAX));
    const Bytes data = large.GetData();
    // Two bytes of header, two for the count of 200 (01 c8, too large for the short form), then
    // nine for each value: a byte count of 8 and eight ff bytes, 1804 in all.
    EXPECT_EQ(data.size(), 2u + 2 + 200 * 9) << "grown past the pooled buffer's first size";
    EXPECT_EQ(ByteDataPool::FreeCount(), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ToHex(large.GetData()), ToHex(data));
    EXPECT_EQ(ByteDataPool::FreeCount(), 1) << "one buffer, taken and given back each time";
    ByteDataPool::Clear();
}

TEST(MessageFramingTest, AReusedBufferHoldsOnlyTheLastMessageAndNeedsNoNewMemory) {
    const DestroyAllRemoteExcept large(std::vector<uint64_t>(200, UINT64_MAX));
    Bytes buffer;
    // The long message comes first, so the buffer already has the capacity, and the old bytes,
    // that the short one is then tested against.
    large.GetData(buffer);
    EXPECT_EQ(ToHex(buffer), ToHex(large.GetData()));
    const DestroyObjectMessage small(5);
    small.GetData(buffer); // Warms the pool's buffer for the small one's writer.
    EXPECT_EQ(AllocationsOf([&] { small.GetData(buffer); }), 0u);
    EXPECT_EQ(ToHex(buffer), "040185") << "nothing of the longer message is left behind";
}

TEST(MessageFramingTest, AnyNonZeroReliableByteReadsAsReliable) {
    // The flag is read as byte != 0, although a reliable message is written with 01; 02 and ff
    // count the same.
    for (const auto& [hex, reliable] : {std::pair{"0601", true}, {"0602", true}, {"06ff", true}, {"0600", false}}) {
        const std::unique_ptr<MessageBase> message = MessageFactory::Create(MessageType::PlayerReady, Hex(hex));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Reliable, reliable) << hex;
    }
}

TEST(MessageFactoryTest, MakesTheClassOfTheEventsKindFilledFromTheBytes) {
    const std::unique_ptr<MessageBase> play = MessageFactory::Create(MessageType::PlayMessage, Hex("1301"));
    ASSERT_NE(dynamic_cast<PlayMessage*>(play.get()), nullptr);
    EXPECT_TRUE(play->Reliable);
    EXPECT_EQ(&play->Type(), &MessageType::PlayMessage);

    // After the kind and a reliable byte of 00 comes 02 2c 01, object 300; the final ff is left
    // over and ignored.
    const std::unique_ptr<DestroyObjectMessage> destroy =
        MessageFactory::Create<DestroyObjectMessage>(MessageType::DestroyObject, Hex("0400022c01ff"));
    ASSERT_NE(destroy, nullptr);
    EXPECT_EQ(destroy->ObjectId, 300u);
    EXPECT_FALSE(destroy->Reliable);
}

TEST(MessageFactoryTest, NoBytesOrNoKindGiveNoMessage) {
    // Null means there was nothing to build, unlike the exception for bytes that do not fit their
    // kind. Invalid gives null even for bytes that form a good PlayMessage.
    EXPECT_EQ(MessageFactory::Create(MessageType::PlayMessage, {}), nullptr);
    EXPECT_EQ(MessageFactory::Create(MessageType::Invalid, Hex("1301")), nullptr);
    EXPECT_EQ(MessageFactory::Create(MessageType::Invalid, Hex("0001")), nullptr);
}

TEST(MessageFactoryTest, BytesThatAreNoMessageOfTheKindFailWithOneError) {
    // In the cut forms, 0401022c promises two bytes and brings one, 0401 ends before the byte
    // count, and 13 ends after the kind.
    const struct {
        const char* Name;
        const MessageType& Kind;
        const char* Hex;
        const char* Failure;
    } failures[] = {
        // The class comes from the event's code: a header that names another kind must not have one read as another.
        {"another kind in the header", MessageType::PlayMessage, "0601", "kind 6"},
        {"a kind without a class in the header", MessageType::PlayMessage, "0501", "kind 5"},
        {"no reliable byte", MessageType::PlayMessage, "13", "Can't read byte from stream"},
        {"a cut object id", MessageType::DestroyObject, "0401022c", "Can't read integer bytes from stream"},
        {"no object id", MessageType::DestroyObject, "0401", "Can't read byte from stream"},
    };
    for (const auto& failure : failures) {
        // A try block stands here instead of EXPECT_THROW because the text of the error is checked
        // too. An exception of another type leaves the loop and fails the test.
        try {
            MessageFactory::Create(failure.Kind, Hex(failure.Hex));
            ADD_FAILURE() << failure.Name << ": decoded";
        } catch (const PeerMessageError& error) {
            EXPECT_NE(std::string(error.what()).find(failure.Failure), std::string::npos)
                << failure.Name << ": " << error.what();
        }
    }
    // The bytes are a good PlayMessage; what does not match is the class asked for, and that is an
    // error rather than null.
    EXPECT_THROW(MessageFactory::Create<SetupMessage>(MessageType::PlayMessage, Hex("1301")), PeerMessageError)
        << "the kind's class is no SetupMessage";
}

TEST(MessageFramingTest, SetDataChangesNothingWithoutBytes) {
    DestroyObjectMessage message(7);
    // Messages start out reliable, so a flag set to false by hand shows whether SetData({})
    // touched it.
    message.Reliable = false;
    message.SetData({});
    EXPECT_EQ(message.ObjectId, 7u);
    EXPECT_FALSE(message.Reliable);
    message.SetData(Hex("040189"));
    EXPECT_EQ(message.ObjectId, 9u);
    EXPECT_TRUE(message.Reliable);
}

} // namespace
} // namespace corvane
