/*
 * Plays both sides of a revival between partners through one GameplayRemoteResurrectServer: the
 * dead player asks, the living partner gives, and the answer is accepted or declined. Push
 * delivers the states that arrive as events, while direct calls are the steps taken on this side.
 * Who is alive is set through PlayerShip and RemotePlayerShip in the GameplayData shared with the
 * system, where an empty reference counts as dead.
 */
#include "game/model/battle/controller/gameplay_remote_resurrect.h"

#include "battle_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "support/coop/solo_network.h"

namespace corvane {
namespace {

// The partner's connection, as the relay would report it.
class PartnerLink final : public SoloNetwork {
public:
    // Cleared to let the partner leave while this side's own connection, IsConnected, stays up.
    bool Connected = true;

    void Declare(Dependencies&) override {}
    int32_t PauseLimit() const override { return 0; }
    bool IsSinglePlayer() const override { return false; }
    bool IsRemotePlayerConnected() const override { return Connected; }
    bool IsConnected() const override { return true; }
};

class RemoteResurrect : public BattleFixture {
protected:
    RemoteResurrect() {
        AppController::Set(Service::Of<INetworkManager>(Link));
        Data->Coop = true;
        Gameplay->SetData(Data);
        System.Init(*Context);
        // Starting all four at zero lets a later comparison of the whole map show the events that
        // were not raised as well.
        for (const char* event : {"request", "answer", "accept", "decline"})
            heard[event] = 0;
        System.RemoteResurrectRequestEvent.Add(&listener, [this] { ++heard["request"]; });
        System.RemoteResurrectAnswerEvent.Add(&listener, [this] { ++heard["answer"]; });
        System.RemoteResurrectAnswerAcceptEvent.Add(&listener, [this] { ++heard["accept"]; });
        System.RemoteResurrectAnswerDeclineEvent.Add(&listener, [this] { ++heard["decline"]; });
    }

    // The Ship is added and prepared in the Before hook, and the reference handed out is to that
    // component, not to the node.
    Ref<Ship> LiveShip(std::string name) {
        const Made made =
            Spawn({.Name = std::move(name), .Layer = BodyLayer::LocalPlayer, .Before = [](SceneObject& node, Body&) {
                       node.AddComponent<Ship>()->OnPrepare();
                   }});
        return made.Node->GetComponent<Ship>();
    }
    void Push(ResurrectState state) {
        RemoteResurrectEventResponse event;
        event.State = state;
        System.OnEvent(event);
    }
    // An empty result means that no StateError was thrown, which covers both a step that worked
    // and one that quietly did nothing. An exception of another type is not caught here and fails
    // the test.
    static std::string Refusal(const std::function<void()>& step) {
        try {
            step();
        } catch (const StateError& error) {
            return error.what();
        }
        return "";
    }

    Ptr<PartnerLink> Link = Make<PartnerLink>();
    Ptr<GameplayData> Data = Make<GameplayData>();
    GameplayRemoteResurrectServer System;
    Object listener;
    std::map<std::string, int> heard;
};

TEST_F(RemoteResurrect, TheDeadPlayerMayAskAndTheLivingPartnerMayGiveOnlyOnceAsked) {
    // Dead (no ship) and unlimited without limit data.
    EXPECT_TRUE(System.CanSendResurrectRequest());
    EXPECT_EQ(System.RemoteResurrectCount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Refusal([&] { System.SendResurrectRequest(); }), "");
    // There is no request yet either, but the refusal names the death: this side's own ship is
    // checked before the request.
    EXPECT_EQ(Refusal([&] { System.SendResurrect(); }), "Player is dead");

    Data->PlayerShip = LiveShip("mine");
    EXPECT_FALSE(System.CanSendResurrectRequest());
    EXPECT_EQ(Refusal([&] { System.SendResurrectRequest(); }), "Player is alive");
    EXPECT_FALSE(System.CanSendResurrect()) << "nobody asked";
    EXPECT_EQ(Refusal([&] { System.SendResurrect(); }), "Has no resurrect request");

    Push(ResurrectState::Requested);
    EXPECT_EQ(heard["request"], 1);
    EXPECT_TRUE(System.CanSendResurrect());
    Link->Connected = false;
    EXPECT_FALSE(System.CanSendResurrect()) << "the partner has gone";
    Link->Connected = true;

    Data->RemotePlayerShip = LiveShip("partner");
    EXPECT_FALSE(System.CanSendResurrect());
    EXPECT_EQ(Refusal([&] { System.SendResurrect(); }), "Remote player is alive");
    // The partner is dead again. The request pushed above is still open, because the refused
    // attempt did not use it up.
    Data->RemotePlayerShip = {};
    EXPECT_EQ(Refusal([&] { System.SendResurrect(); }), "");
    EXPECT_FALSE(System.HasRequest()) << "a request is answered once";
    EXPECT_FALSE(System.CanSendResurrect());
}

TEST_F(RemoteResurrect, AnAnswerIsAcceptedOnceAndDeclinedWhenThePlayerCameBackByOtherMeans) {
    EXPECT_EQ(Refusal([&] { System.AcceptRemoteResurrect(); }), "Has no resurrect answer");
    Push(ResurrectState::Answered);
    EXPECT_EQ(heard["answer"], 1);
    EXPECT_EQ(Refusal([&] { System.AcceptRemoteResurrect(); }), "");
    EXPECT_FALSE(System.HasAnswer());

    Push(ResurrectState::Answered);
    // The ship comes back between the arrival of the answer and its acceptance, which is the case
    // that must end in a decline.
    Data->PlayerShip = LiveShip("mine");
    EXPECT_EQ(Refusal([&] { System.AcceptRemoteResurrect(); }), "") << "turned into a decline";
    EXPECT_FALSE(System.HasAnswer());
    // No answer is left, just as in the first call of this test, which threw. The difference is
    // the living ship.
    EXPECT_EQ(Refusal([&] { System.AcceptRemoteResurrect(); }), "") << "alive: nothing to decline, nothing thrown";
}

TEST_F(RemoteResurrect, ThePushedStepsRaiseTheirEventsAndTheRevivalIsOncePerBattle) {
    Push(ResurrectState::Dead);
    Push(ResurrectState::Declined);
    Push(ResurrectState::Accepted);
    // Dead raises none of the four events, Declined and Accepted one each.
    EXPECT_EQ(heard, (std::map<std::string, int>{{"accept", 1}, {"answer", 0}, {"decline", 1}, {"request", 0}}));
    EXPECT_FALSE(System.HasRequest());
    EXPECT_FALSE(System.HasAnswer());

    Push(ResurrectState::Resurrect);
    EXPECT_TRUE(System.RemoteResurrected());
    // Without a ship the player could otherwise ask, so the refusal comes from the revival already
    // used.
    EXPECT_FALSE(System.CanSendResurrectRequest());
    EXPECT_EQ(Refusal([&] { System.SendResurrectRequest(); }), "Resurrected already");
}

TEST_F(RemoteResurrect, OutsideABattleTogetherNothingIsOfferedOrRefused) {
    Data->Coop = false;
    Push(ResurrectState::Requested);
    EXPECT_FALSE(System.CanSendResurrectRequest());
    EXPECT_FALSE(System.CanSendResurrect());
    // With no ship and no answer the last two steps would throw in a battle together; here they
    // return without a word.
    for (const auto& step :
         std::vector<std::function<void()>>{[&] { System.SendResurrectRequest(); }, [&] { System.SendResurrect(); },
                                            [&] { System.AcceptRemoteResurrect(); }})
        EXPECT_EQ(Refusal(step), "");
    EXPECT_TRUE(System.HasRequest()) << "the request is kept for when it can be answered";
}

} // namespace
} // namespace corvane
