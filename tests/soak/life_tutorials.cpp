/*
 * Plays a new account's first session: it launches the game, reports the account, taps through the
 * tutorials and then has the wallet and mirror checked. The tutorial loop advances the client one
 * step per pass and reads the active tutorial, dialogs and typed text afresh each time to decide
 * whether to tap, wait or end. A life set up to die in the tutorial leaves from inside that loop,
 * before the checks.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "soak/life.h"
#include "support/client/client_driver.h"
#include "support/client/device.h"

#include <set>

namespace corvane {

void Lifetime::Newcomer() {
    {
        const Doing doing(_doing, "start");
        _device->Launch();
        Await(&Booted, ToBoot, "the start");
        // Must precede Check: the soak skips a wallet check while a client's uid is 0, and makes
        // no newcomer's account while one is unknown.
        Ask(Args("uid {0}", AppController::Server()->Uid().Id));
    }
    {
        const Doing doing(_doing, "tutorial");
        Tutorials();
    }
    Check();
    Mirror();
}

std::string Lifetime::ActiveTutorial() {
    const Ref<ITutorialManager> tutorials = Runner::Initialized() ? AppController::Tutorial() : nullptr;
    const Ptr<TutorialConfig> active = tutorials ? tutorials->ActiveConfig() : nullptr;
    return active ? active->Name : "";
}

bool Lifetime::Typing() {
    for (const Ref<TimePrint>& words : World::Current().FindComponents<TimePrint>())
        if (words->IsPrinting())
            return true;
    return false;
}

void Lifetime::Tutorials() {
    constexpr float Calm = 3;
    constexpr float NoneBegun = 60;
    constexpr float Patience = 150;
    const auto begun = std::chrono::steady_clock::now();
    const auto wall = std::chrono::seconds(static_cast<int>(Patience));
    const bool dies = _setup.Dies == "tutorial";
    const int delay = Draw(0, 6);
    int afterTheStep = -1;
    float calm = 0;
    float sinceTap = 0;
    bool seen = false;
    std::set<std::string> played;
    for (float waited = 0;; waited += Driver::FrameTime) {
        // Both clocks must pass 150 seconds, so neither fast frames nor a slow machine alone
        // counts as stuck.
        if (waited > Patience && std::chrono::steady_clock::now() - begun > wall)
            throw Stuck(Args("the tutorials: {0}, {1}", ActiveTutorial(), Seen()));
        if (dies && afterTheStep < 0 && Tallied("Schedule request (CompleteTutorialStepRequest)") > 0)
            afterTheStep = 0;
        // Counts passes from the first step request seen: a delay of 0 dies in that same pass, 3
        // in the third after it.
        if (afterTheStep >= 0 && afterTheStep++ >= delay)
            Die("tutorial");
        const std::string active = ActiveTutorial();
        if (!active.empty())
            played.insert(active);
        sinceTap += Driver::FrameTime;
        if (!active.empty() || InADialog()) {
            seen = true;
            calm = 0;
            // A press while the words are typed shows them whole; one after reads on.
            if (sinceTap > 0.6f && !Typing()) {
                if (Client().CanTap("GOT IT"))
                    Client().Tap("GOT IT");
                else if (InADialog() && Client().CanTap("Shade"))
                    Client().Tap("Shade");
                sinceTap = 0;
            }
        } else {
            calm += Driver::FrameTime;
            // Any tutorial or dialog resets calm, so a 2-second gap between two doesn't end the
            // loop. A stop is noticed only here, once neither is showing.
            if ((seen && calm > Calm) || (!seen && waited > NoneBegun) || StopAsked())
                break;
            if (sinceTap > 1) {
                for (const char* answer : {"Later", "OK", "Top/Close"})
                    if (Client().CanTap(answer)) {
                        Client().Tap(answer);
                        break;
                    }
                sinceTap = 0;
            }
        }
        FollowTheClock();
        Recover();
        Client().Step(1);
    }
    std::string names;
    for (const std::string& name : played)
        names += " " + name;
    // The soak reads the number first, then the names; each name's leading space separates it. A
    // tutorial seen again counts once.
    Say(Args("tutorials {0}{1}", played.size(), names));
}

} // namespace corvane
