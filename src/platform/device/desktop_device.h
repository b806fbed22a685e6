#pragma once

#include "base/object.h"
#include "game/ground/foundation/device/device.h"
#include "platform/device/desktop_profiler.h"

namespace corvane {

// A desktop in the place of a phone. Its folders lie under one data root, so that two clients can run side by side.
// It opens nothing: toasts, mails, links and dialogs become log lines, and a dialog is answered with OK.
class DesktopDevice final : public Object, public IDevice {
public:
    DesktopDevice(std::filesystem::path package, const std::filesystem::path& dataRoot, std::string version,
                  DeviceInfo::GraphicsInfo graphics = {});

    const ApplicationInfo& Application() const override { return _application; }
    const DeviceInfo& Info() const override { return _info; }
    int GetSDKInt() const override { return ApiLevel; }
    std::filesystem::path GetNoBackupFilesDir() const override { return _noBackupPath; }
    std::filesystem::path GetExternalPath() const override { return {}; }
    int GetDisplayWidth() const override;
    int GetDisplayHeight() const override;
    float GetDPI() const override;
    // The launch setting "Device.ExternalMusic", off by default.
    bool IsExternalMusicPlaying() const override;
    // Both are only recorded as calls of the stand-ins.
    void Vibrate(int64_t milliseconds) override;
    bool CallAudioFocusService(std::string_view method) override;
    // A desktop has no audio focus to tell of.
    void SetAudioFocusHandler(std::function<void(const std::string& state)> handler) override {
        _audioFocusHandler = std::move(handler);
    }
    int PackageVersion(std::string_view) const override { return 0; }
    // From the launch setting "Extra." and the name.
    std::optional<std::string> GetStringExtra(std::string_view name) const override;
    std::optional<Bytes> ReadAsset(std::string_view name) const override;

    // The launch setting "Device.Wifi", which is on by default.
    bool IsWifiNetwork() const override;
    BatteryInfo Battery() const override;
    IProfiler& Profiler() override { return _profiler; }
    void SetGraphicsTier(int tier) override { _info.Graphics.Tier = tier; }
    // The desktop keeps its own time-out: this only holds its screen saver off, or lets it be.
    void SetSleepTimeout(int seconds) override;
    void TryResetRotation() override {}

    void NeedRequestPermission(std::string_view, PermissionCallback callback) override { callback(false); }
    void RequestPermission(std::string_view, PermissionCallback callback) override { callback(true); }

    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    void OpenUrl(std::string_view url) override;
    void Toast(std::string_view message) override;
    void SendEmail(std::string_view to, std::string_view subject, std::string_view text) override;
    void ShowAlertDialogOk(std::string_view title, std::string_view message, std::string_view okButton,
                           DialogCallback callback) override;
    void ShowAlertDialogOkCancel(std::string_view title, std::string_view message, std::string_view okButton,
                                 std::string_view cancelButton, DialogCallback callback) override;

private:
    static constexpr int ApiLevel = 33;

    ApplicationInfo _application;
    DeviceInfo _info;
    DesktopProfiler _profiler;
    std::filesystem::path _noBackupPath;
    std::function<void(const std::string&)> _audioFocusHandler;
};

} // namespace corvane
