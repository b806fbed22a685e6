#pragma once

#include "base/bytes.h"
#include "game/ground/foundation/device/device_language.h"
#include "game/ground/foundation/device/profiler.h"

#include <filesystem>
#include <functional>

namespace corvane {

// What the installed application is, and where its files lie. The three writable folders are distinct.
struct ApplicationInfo {
    std::string ProductName;
    std::string Version;
    std::string Identifier;
    std::filesystem::path DataPath; // The package.
    std::filesystem::path PersistentDataPath;
    std::filesystem::path TemporaryCachePath;
    DeviceLanguage SystemLanguage = DeviceLanguage::English;
};

// The hardware, for the log and for the performance tiers.
struct DeviceInfo {
    std::string Model;
    std::string Name;
    std::string Type;
    std::string OperatingSystem;
    std::string ProcessorType;
    int ProcessorCount = 0;
    int ProcessorFrequency = 0; // MHz
    int SystemMemory = 0;       // MB

    struct GraphicsInfo {
        int Id = 0;
        std::string Name = "None";
        std::string Type = "Null";
        std::string Vendor;
        int VendorId = 0;
        std::string Version;
        int Memory = 0; // MB
        bool MultiThreaded = false;
        int ShaderLevel = 0;
        int Tier = 0;
        int MaxTextureSize = 0;
        std::vector<std::string> TextureFormats;
    } Graphics;
};

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

struct BatteryInfo {
    BatteryStatus Status = BatteryStatus::Unknown;
    float Level = -1; // From 0 to 1, if it is known.
};

// The device's side of PlatformTools. It may call a callback on any thread.
class IDevice {
public:
    // The code of a dialog's OK button.
    static constexpr int ButtonPositive = -1;
    // In place of a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSleepTimeout = -2;
    using PermissionCallback = std::function<void(bool result)>;
    using DialogCallback = std::function<void(int button)>;

    virtual ~IDevice() = default;

    virtual const ApplicationInfo& Application() const = 0;
    virtual const DeviceInfo& Info() const = 0;
    virtual int GetSDKInt() const = 0;
    virtual std::filesystem::path GetNoBackupFilesDir() const = 0;
    // Empty if there is no external storage.
    virtual std::filesystem::path GetExternalPath() const = 0;
    virtual int GetDisplayWidth() const = 0;
    virtual int GetDisplayHeight() const = 0;
    virtual float GetDPI() const = 0;
    virtual bool IsExternalMusicPlaying() const = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // The service that follows the audio focus of other applications: "isMusicActive", which answers, and
    // "register", "unregister", "stopMixer" and "startMixer". Its news comes through the handler given here.
    virtual bool CallAudioFocusService(std::string_view method) = 0;
    virtual void SetAudioFocusHandler(std::function<void(const std::string& state)> handler) = 0;
    // 0 if that application is not installed.
    virtual int PackageVersion(std::string_view package) const = 0;
    virtual std::optional<std::string> GetStringExtra(std::string_view name) const = 0;
    virtual std::optional<Bytes> ReadAsset(std::string_view name) const = 0;

    // Whether the network is reached through a local one, by cable or not.
    virtual bool IsWifiNetwork() const = 0;
    virtual BatteryInfo Battery() const = 0;
    virtual IProfiler& Profiler() = 0;
    virtual void SetGraphicsTier(int tier) = 0;
    virtual void SetSleepTimeout(int seconds) = 0;
    // Allows both portrait orientations and neither landscape one, and turns the screen upright.
    virtual void TryResetRotation() = 0;

    virtual void NeedRequestPermission(std::string_view permission, PermissionCallback callback) = 0;
    virtual void RequestPermission(std::string_view permission, PermissionCallback callback) = 0;

    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
    virtual void OpenUrl(std::string_view url) = 0;
    virtual void Toast(std::string_view message) = 0;
    virtual void SendEmail(std::string_view to, std::string_view subject, std::string_view text) = 0;
    virtual void ShowAlertDialogOk(std::string_view title, std::string_view message, std::string_view okButton,
                                   DialogCallback callback) = 0;
    virtual void ShowAlertDialogOkCancel(std::string_view title, std::string_view message, std::string_view okButton,
                                         std::string_view cancelButton, DialogCallback callback) = 0;
};

} // namespace corvane
