/*
 * Tests the stored settings against a real file in a temporary directory: the defaults written at
 * first start, reading back, damaged files, failing saves and the rules for what counts as a
 * change. A setter saves at once, so a test can change a value and then look at the file. The
 * instance is shared and kept in memory, so LoadFrom unloads it before replacing the text, and the
 * next access reads the file anew.
 */
#include "game/ground/app/storage/settings.h"

#include "base/files.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/windows/open_rule_data.h"
#include "platform/device/desktop_device.h"
#include "support/log_capture.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class SettingsFile : public testing::Test {
protected:
    SettingsFile() { PlatformTools::SetDevice(Make<DesktopDevice>("", _root.Path(), "1")); }
    // Runs before the members are destroyed, so the storages are unloaded while their directory
    // still exists.
    ~SettingsFile() override { LocalStorageBase::UnloadAll(); }

    Ptr<Settings> LoadFrom(std::string_view text) {
        // Without this Instance would hand back the settings already in memory and ignore the new
        // text.
        LocalStorageBase::UnloadAll();
        Files::WriteText(_file, text);
        return Settings::Instance();
    }

    TempDir _root;
    std::filesystem::path _file = _root / "files/GeneralSettings";
    LogCapture _log;
};

TEST_F(SettingsFile, AFirstStartWritesTheDefaults) {
    Settings::Instance();
    // Compared as exact text, so the order of the keys and the way numbers are written matter too;
    // a new stored field has to be added here.
    EXPECT_EQ(Files::ReadText(_file),
              R"({"_lastSoftUpdateVersion":null,"_socialQuestCount":0,"_updateNotifyLastTime":0,)"
              R"("_enabledNotifications":4294967295,"_pushNotifyStart":540,"_pushNotifyEnd":1320,)"
              R"("_notificationsDisabled":false,"StaticPushes":{},"DynamicPushes":{},"_enableCutout":false,)"
              R"("_gameCenterNotificator":true,"_teamUpExpireTime":0,"_challengesExpireTime":0,)"
              R"("_autoUpdateCutout":false,"_uiPoolEnabled":false,"_musicVolume":1.0,"_soundVolume":1.0,)"
              R"("_useVibration":true,"_altGameplayControlsPosition":false,"_selectedLanguage":42,)"
              R"("_completedTutorials":[],"_versionedTutorials":{},"_gameEventNotifyTime":{},"_conditionDateTimes":{},)"
              R"("_autoLoginSocialNetworks":null,"_lastChallengesModeVisit":0,"_expireTimeByConfig":{},)"
              R"("_openedWindows":[],"_benchmarkRate":0,"_benchmarkRates":{},"_lastLogTime":0,"SocialQuestCount":0})");
}

TEST_F(SettingsFile, WhatIsWrittenReadsBack) {
    // The single extra tick shows whether times keep their full precision in the file.
    const DateTime time = DateTime(2030, 5, 6, 7, 8, 9).AddTicks(1);
    Settings::Instance()->StaticPushes[-3] = {time, DateTime::MaxValue};
    Settings::Instance()->SetSoundVolume(0.3f);
    // The quotes in the key must be escaped when written and restored when read.
    Settings::Instance()->SetConditionDateTime("a \"key\"", time);
    Settings::Instance()->SetAutoLoginSocialNetwork(SocialNetwork::Apple, true);

    const auto loaded = LoadFrom(Files::ReadText(_file));
    EXPECT_EQ(loaded->StaticPushes.At(-3), (DateTimeInterval{time, DateTime::MaxValue}));
    EXPECT_EQ(loaded->SoundVolume(), 0.3f);
    EXPECT_EQ(loaded->GetConditionDateTime("a \"key\""), time);
    EXPECT_TRUE(loaded->GetIsAutoLoginSocialNetwork(SocialNetwork::Apple));
    // The unknown key is skipped, and a time without a fraction equals the one above less its
    // extra tick.
    EXPECT_EQ(LoadFrom(R"({"new":[1],"_lastLogTime":"2030-05-06T07:08:09"})")->LastLogTime(), time.AddTicks(-1));
}

TEST_F(SettingsFile, AnUnusableFileGivesTheDefaults) {
    // An empty file and a null count as nothing stored: they give the defaults without a complaint
    // in the log.
    for (const char* text : {"", "null"})
        EXPECT_EQ(LoadFrom(text)->PushNotifyStart(), 540);
    EXPECT_FALSE(_log.Has("Can't load storage"));
    // The third text holds a good start of 1 beside a bad volume, and 540 is still expected: one
    // bad value discards everything that was read, not just itself.
    for (const char* text : {"{", "[]", R"({"_pushNotifyStart":1,"_musicVolume":{}})", R"({"_lastLogTime":-5})"})
        EXPECT_EQ(LoadFrom(text)->PushNotifyStart(), 540);
    EXPECT_EQ(_log.Count("Can't load storage"), 4);
    // Each is set aside before the defaults are saved in its place.
    EXPECT_EQ(Files::ReadText(_root / "files/GeneralSettings.damaged"), "{");
    // The first damaged file gets the plain suffix and later ones a number, so the fourth ends in
    // 4 and none overwrites another.
    EXPECT_EQ(Files::ReadText(_root / "files/GeneralSettings.damaged-4"), R"({"_lastLogTime":-5})");

    Settings::ClearStorageFile();
    EXPECT_EQ(Files::ReadText(_file), "");
}

// As on a full disk while a volume is dragged: every frame changes the value and saves, and the failure is told once.
// Each change is still tried, so that the last one is written once the disk takes it, and a later failure is told
// again.
TEST_F(SettingsFile, AFailingSaveIsToldOnceAndTheNextSaveWritesTheLatestValues) {
    const auto settings = Settings::Instance();
    const auto block = [&] {
        // With a plain file in place of the directory, nothing can be written beneath that path.
        std::filesystem::remove_all(_root / "files");
        Files::WriteText(_root / "files", "");
    };
    block();
    for (int frame = 1; frame <= 5; ++frame)
        settings->SetSoundVolume(0.1f * static_cast<float>(frame));
    EXPECT_EQ(_log.Count("Can't apply storage"), 1);

    std::filesystem::remove(_root / "files");
    std::filesystem::create_directory(_root / "files");
    settings->SetMusicVolume(0.25f);
    const auto loaded = LoadFrom(Files::ReadText(_file));
    // The sound volume was last set to 0.1 x 5 = 0.5 while saving failed; saving the music volume
    // wrote it along.
    EXPECT_EQ(loaded->SoundVolume(), 0.5f);
    EXPECT_EQ(loaded->MusicVolume(), 0.25f);

    block();
    loaded->SetMusicVolume(0.75f);
    loaded->SetMusicVolume(0.5f);
    // Two more failed saves add one line to the log: 1 + 1 = 2.
    EXPECT_EQ(_log.Count("Can't apply storage"), 2);
}

TEST_F(SettingsFile, OnlyRealChangesCountWhereValuesAreCompared) {
    const auto settings = LoadFrom(R"({"_completedTutorials":[7]})");
    int changes = 0;
    settings->ChangeEvent.Add(settings, [&] { ++changes; });
    // Setting 1.5 leaves the default of 1.0 standing, and the two calls after it repeat what
    // already holds.
    settings->SetMusicVolume(1.5f);
    settings->SetUseVibration(true);
    settings->SetAutoLoginSocialNetwork(SocialNetwork::Apple, false);
    EXPECT_EQ(changes, 0);

    settings->SetEnableCutout(false);
    EXPECT_TRUE(settings->IsCompletedTutorial(7, 0));
    settings->CompleteTutorial(7, 2);
    settings->CompleteTutorial(7, 2);
    EXPECT_EQ(changes, 2);
    // Completion is tied to the version: finishing version 2 replaces the completed version 0 from
    // the file.
    EXPECT_TRUE(settings->IsCompletedTutorial(7, 2) && !settings->IsCompletedTutorial(7, 0));

    // Each opening of the shops tells every store's time again; a store seen for the first time is written even at the
    // time that an unknown one reads as.
    const DateTime expiry(2030, 5, 6);
    settings->SetStoreNotifyTime("hangar", expiry);
    settings->SetStoreNotifyTime("hangar", expiry);
    // The repeated time is not counted, so the total goes from 2 to 3. The new time and the new
    // store below bring it to 5.
    EXPECT_EQ(changes, 3);
    settings->SetStoreNotifyTime("hangar", expiry.AddDays(1));
    settings->SetStoreNotifyTime("bay", DateTime::MinValue);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(LoadFrom(Files::ReadText(_file))->GetStoreNotifyTime("hangar"), expiry.AddDays(1));
}

TEST_F(SettingsFile, AWindowIsShownSoOftenForEachVersionOfItsRule) {
    const auto settings = Settings::Instance();
    OpenRuleData rule;
    rule.MaxShowCount = 2;
    const DateTime day(2030, 1, 1);
    settings->UpdateShowWindowInfo(rule, day);
    // Exactly one day after the last show is still too early; one second more is enough.
    EXPECT_FALSE(settings->CanShowWindow(rule, day.AddDays(1)));
    EXPECT_TRUE(settings->CanShowWindow(rule, day.AddDays(1).AddSeconds(1)));
    settings->UpdateShowWindowInfo(rule, day);
    // The second show used up the maximum of 2, so no amount of waiting helps for this version.
    EXPECT_FALSE(settings->CanShowWindow(rule, day.AddDays(9)));

    // Shows are counted for each version, so the new one starts from zero and is not held back by
    // the show recorded on the same day.
    rule.Version = 1;
    EXPECT_TRUE(settings->CanShowWindow(rule, day));
    settings->UpdateShowWindowInfo(rule, day);
    EXPECT_EQ(settings->CountWindowShow(rule), 1);
}

} // namespace
} // namespace corvane
