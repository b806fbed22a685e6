/*
 * Answers the game's questions about its device from the machine it runs on: the locale, uname,
 * /proc/cpuinfo, SDL and the screen. Launch settings can replace the language, memory and model,
 * and alone decide the network and the music. The language and hardware facts are gathered once,
 * in the constructor, which also makes the folders, while the battery, display and other settings
 * are read anew at each call. Dialogs call back before they return.
 */
#include "platform/device/desktop_device.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "game/ground/foundation/launch_settings.h"
#include "platform/services/stand_in.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace corvane {
namespace {

// By the two letters that a locale's name starts with, in the order of DeviceLanguage.
constexpr std::string_view LanguageCodes[] = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",
                                              "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",
                                              "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
                                              "ru", "hr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

// Takes the first variable that is set and not empty, in the order of POSIX: LC_ALL overrides
// LC_MESSAGES, which overrides LANG. The view points into the environment, so it must be used
// before the variable is changed. With none set it is empty.
std::string_view LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return {};
}

DeviceLanguage SystemLanguage() {
    // A language in the launch settings wins over the locale. A name that does not parse throws,
    // which fails the constructor instead of falling back to a default.
    if (const std::optional<std::string> name = LaunchSettings::Find("Device.Language")) {
        if (const auto language = ParseEnum<DeviceLanguage>(*name))
            return *language;
        throw FormatError(Args("The setting Device.Language names no language: '{0}'", *name));
    }
    const std::string_view locale = LocaleName();
    // Chinese is settled by region before the table is searched, as its two letters cannot tell
    // the scripts apart: zh_TW.UTF-8 gives Traditional, while zh_CN.UTF-8 and a bare zh give
    // Simplified.
    if (locale.starts_with("zh"))
        return locale.starts_with("zh_TW") || locale.starts_with("zh_HK") ? DeviceLanguage::ChineseTraditional
                                                                          : DeviceLanguage::ChineseSimplified;
    // The code is what stands before the first underscore or dot, and its index in the table is
    // the value of the enum: de_DE.UTF-8 is cut to de, at index 15. An empty locale, C or POSIX
    // matches nothing and gives English.
    const auto code = std::ranges::find(LanguageCodes, locale.substr(0, locale.find_first_of("_.")));
    return code == std::end(LanguageCodes) ? DeviceLanguage::English
                                           : static_cast<DeviceLanguage>(code - LanguageCodes);
}

// Reads only the first processor's block, which ends at an empty line, and returns what follows
// the colon and space. A missing name or a file that does not open gives an empty string.
std::string ProcessorFact(std::string_view name) {
    std::ifstream facts("/proc/cpuinfo");
    for (std::string line; std::getline(facts, line) && !line.empty();) {
        if (const size_t colon = line.find(": "); line.starts_with(name) && colon != line.npos)
            return line.substr(colon + 2);
    }
    return {};
}

// Memory is the page count times the page size, shifted by 20 bits to give MiB: 4194304 pages of
// 4096 bytes make 16384. The frequency keeps whole megahertz, since atoi stops at the dot and
// turns 2400.123 into 2400; it is 0 where /proc/cpuinfo has no such line.
DeviceInfo Hardware(DeviceInfo::GraphicsInfo graphics) {
    utsname system{};
    uname(&system);
    // A test may pose as another device.
    const double memory = LaunchSettings::Number(
        "Device.Memory", static_cast<double>((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)) >> 20));
    return {.Model = LaunchSettings::Text("Device.Model", system.machine),
            .Name = system.nodename,
            .Type = "Desktop",
            .OperatingSystem = Args("{0} {1}", std::string(system.sysname), std::string(system.release)),
            .ProcessorType = ProcessorFact("model name"),
            .ProcessorCount = static_cast<int>(std::thread::hardware_concurrency()),
            .ProcessorFrequency = std::atoi(ProcessorFact("cpu MHz").c_str()),
            .SystemMemory = static_cast<int>(memory),
            .Graphics = std::move(graphics)};
}

} // namespace

DesktopDevice::DesktopDevice(std::filesystem::path package, const std::filesystem::path& dataRoot, std::string version,
                             DeviceInfo::GraphicsInfo graphics)
    : _application{.ProductName = "Corvane",
                   .Version = std::move(version),
                   .Identifier = "com.halden.corvane",
                   .DataPath = std::move(package),
                   .PersistentDataPath = dataRoot / "files",
                   .TemporaryCachePath = dataRoot / "cache",
                   .SystemLanguage = SystemLanguage()},
      _info(Hardware(std::move(graphics))),
      _noBackupPath(dataRoot / "no_backup") {
    // Missing parents are made too, and folders that exist are left alone. A failure throws out of
    // the constructor.
    for (const auto& folder : {_application.PersistentDataPath, _application.TemporaryCachePath, _noBackupPath})
        std::filesystem::create_directories(folder);
}

int DesktopDevice::GetDisplayWidth() const {
    return Screen::Width();
}

int DesktopDevice::GetDisplayHeight() const {
    return Screen::Height();
}

float DesktopDevice::GetDPI() const {
    return Screen::Dpi();
}

std::optional<std::string> DesktopDevice::GetStringExtra(std::string_view name) const {
    return LaunchSettings::Find("Extra." + std::string(name));
}

std::optional<Bytes> DesktopDevice::ReadAsset(std::string_view name) const {
    return Files::TryRead(Files::Inside(_application.DataPath, name));
}

void DesktopDevice::CopyToClipboard(const std::string& text) {
    Input::Get().Clipboard().SetText(text);
}

std::string DesktopDevice::GetClipboard() {
    return Input::Get().Clipboard().GetText();
}

void DesktopDevice::OpenUrl(std::string_view url) {
    Log::Info("[Device] Link: {0}", url);
}

void DesktopDevice::Toast(std::string_view message) {
    Log::Info("[Device] Toast: {0}", message);
}

bool DesktopDevice::IsExternalMusicPlaying() const {
    return LaunchSettings::Switch("Device.ExternalMusic", false);
}

void DesktopDevice::Vibrate(int64_t milliseconds) {
    StandIns::Record("Vibrate", milliseconds);
}

bool DesktopDevice::CallAudioFocusService(std::string_view method) {
    StandIns::Record(Args("AudioFocus.{0}", method));
    // True comes back only for isMusicActive, and only while the external music setting is on;
    // other methods are recorded and answered with false.
    return method == "isMusicActive" && IsExternalMusicPlaying();
}

bool DesktopDevice::IsWifiNetwork() const {
    return LaunchSettings::Switch("Device.Wifi", true);
}

BatteryInfo DesktopDevice::Battery() const {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    const BatteryStatus status = state == SDL_POWERSTATE_ON_BATTERY ? BatteryStatus::Discharging
                                 : state == SDL_POWERSTATE_CHARGING ? BatteryStatus::Charging
                                 : state == SDL_POWERSTATE_CHARGED  ? BatteryStatus::Full
                                                                    : BatteryStatus::Unknown;
    // SDL gives -1 when it cannot tell the charge, and that passes through unscaled, while 57
    // becomes 0.57. A machine without a battery has the status Unknown.
    return {status, percent < 0 ? -1 : static_cast<float>(percent) / 100};
}

void DesktopDevice::SetSleepTimeout(int seconds) {
    if (seconds == NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopDevice::SendEmail(std::string_view to, std::string_view subject, std::string_view) {
    // Not the text: a mail to support quotes the account's ids.
    Log::Info("[Device] Mail to {0}: {1}", to, subject);
}

void DesktopDevice::ShowAlertDialogOk(std::string_view title, std::string_view message, std::string_view okButton,
                                      DialogCallback callback) {
    Log::Info("[Device] Dialog \"{0}\": {1} [{2}]", title, message, okButton);
    // The answer comes before this method returns, so a caller must have set up whatever its
    // callback uses before it shows the dialog.
    callback(ButtonPositive);
}

void DesktopDevice::ShowAlertDialogOkCancel(std::string_view title, std::string_view message, std::string_view okButton,
                                            std::string_view, DialogCallback callback) {
    // The cancel button is dropped, so a caller's branch for a refusal does not run on this
    // device.
    ShowAlertDialogOk(title, message, okButton, std::move(callback));
}

} // namespace corvane
