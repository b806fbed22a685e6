/*
 * Walks the debug gallery from the preloader onwards, one tab at a time, and pictures each page at
 * three window sizes, then its popup, a text field being typed in, a pressed button and the
 * restart logo. One client plays the whole run, so each picture rests on the state that the
 * earlier taps have left.
 */
#include "base/text.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/restart_logo.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {

// The suffixes keep the three pictures apart: "gallery-text" yields gallery-text-large,
// gallery-text-wide and, in Shot's default window, plain gallery-text.
void ShotsAtEverySize(const std::string& name) {
    Shot(name + "-large", {1080, 1920});
    Shot(name + "-wide", {1920, 1080});
    Shot(name);
}

TEST(Shots, Gallery) {
    ClientDriver client;
    // Set before Launch, so that the client starts with the gallery on.
    client.Options.Settings["Debug.Gallery"] = "true";
    client.Launch();
    client.Step();
    Shot("preloader");
    client.WaitUntil([&] { return client.CanTap("Launch"); });

    for (const std::string page : {"Controls", "Text", "Widgets", "Items", "Effects"}) {
        client.Tap(page + "Tab");
        client.Run(0.5f);
        ShotsAtEverySize("gallery-" + Text::ToLower(page));
        if (page == "Widgets") {
            // The counters, the store bar and the schedules lie below the first screen.
            Ref<SceneObject> list = client.Find("Wallet");
            // Climbs from the wallet, itself included, to the nearest object that carries a
            // ScrollView.
            while (list && !list->GetComponent<ScrollView>())
                list = list->Parent();
            list->GetComponent<ScrollView>()->SetNormalizedPosition(1, 0.5f);
            client.Run(0.5f);
            Shot("gallery-widgets-wallet");
            list->GetComponent<ScrollView>()->SetNormalizedPosition(1, 1);
        }
    }
    client.Tap("Launch");
    client.Run(0.5f);
    ShotsAtEverySize("gallery-popup");

    client.Tap("Collect");
    client.Tap("ControlsTab");
    client.Tap("Callsign");
    client.Type("Nightjar");
    client.Run(0.3f);
    Shot("gallery-typing");
    client.PressAt(client.PointOf(client.Find("Plain/Upgrade")));
    Shot("gallery-in-use");

    RestartLogo::Show("Reconnecting to the fleet");
    Shot("restart");
    RestartLogo::Close();
}

} // namespace

} // namespace corvane
