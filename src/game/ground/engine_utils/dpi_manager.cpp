/*
 * Chooses the sprite density for this device and redirects sprite paths to that density's folder.
 * Init lists the folder of every configured variant, then SelectDpi describes the device in the
 * form of a requirement and tests each variant against it through IsCanSelect. The choice is made
 * in Init and kept, so a pack that finishes downloading later does not change what ReplaceDpi
 * returns.
 */
#include "game/ground/engine_utils/dpi_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/graphics/screen.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/build_preferences.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/content/downloads/i_download_manager.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane {

const DpiConfig DpiConfig::Invalid;

void DpiConfig::Require::Describe(Fields<Require>& f) {
    f("Width", &Require::Width);
    f("Height", &Require::Height);
    f("TextureSize", &Require::TextureSize);
    f("MemorySize", &Require::MemorySize);
    f("SkipModels", &Require::SkipModels);
    f("ShaderModel", &Require::ShaderModel);
    f("Tier", &Require::Tier);
}

void DpiConfig::Describe(Fields<DpiConfig>& f) {
    f("Scale", &DpiConfig::Scale).Required();
    f("Path", &DpiConfig::Path).Required();
    f("RequirePack", &DpiConfig::RequirePack);
    f("RequireParameters", &DpiConfig::RequireParameters);
}

void DpiManagerConfig::Describe(Fields<DpiManagerConfig>& f) {
    f.With(ConfigTypeId{1005});
    f("Items", &DpiManagerConfig::Items);
}

const Registered<DpiManagerConfig> registered;

// A Path of "x1.5" becomes "x1_5".
std::string DpiConfig::Variant() const {
    return Text::Replace(Path, ".", "_");
}

bool DpiConfig::IsCanSelect(std::string& report, const Require& device, std::string_view model) const {
    // Without parameters the requirement is all zeros, the lowest tier and no skipped models, so
    // only the pack can rule the variant out.
    const Require needed = RequireParameters.value_or(Require());
    const std::pair<std::string_view, bool> tests[] = {
        {"height", needed.Height <= device.Height},
        {"width", needed.Width <= device.Width},
        {"memorySize", needed.MemorySize <= device.MemorySize},
        {"textureSize", needed.TextureSize <= device.TextureSize},
        {"shaderModel", needed.ShaderModel <= device.ShaderModel},
        {"tier", needed.Tier <= device.Tier},
    };

    bool suits = true;
    report += Args("check x{0}:\n", Scale);
    for (const auto& [name, passed] : tests) {
        report += Args(passed ? "\t{0}: passed\n" : "\t{0}: not passed\n", name);
        // There is no early exit: a variant that has already failed still runs the remaining
        // tests, so the report shows each reason.
        suits &= passed;
    }
    if (std::ranges::count(needed.SkipModels, model) > 0) {
        report += "\tmodel: not supported\n";
        suits = false;
    }
    if (!PackLoaded(RequirePack)) {
        report += "\tpack: not loaded\n";
        suits = false;
    }
    return suits;
}

// A build without packs, or a variant that names none, counts as loaded. With no download manager
// available, a named pack counts as missing.
bool DpiConfig::PackLoaded(const std::string& requirePack) {
    if (!BuildPreferences::HasPacks() || requirePack.empty())
        return true;
    const Ref<IDownloadManager> downloader = AppController::Downloader();
    return downloader && downloader->IsPackDownloaded(requirePack);
}

DpiConfig DpiManager::SelectDpi(std::string* report) {
    const DeviceInfo& info = PlatformTools::Device();
    // SkipModels stays empty here, because the device's model is passed to IsCanSelect separately.
    const DpiConfig::Require device{.Width = Screen::Width(),
                                    .Height = Screen::Height(),
                                    .TextureSize = info.Graphics.MaxTextureSize,
                                    .MemorySize = info.SystemMemory,
                                    .ShaderModel = info.Graphics.ShaderLevel,
                                    .Tier = static_cast<GraphicsTier>(info.Graphics.Tier)};
    std::string tests = Args("model {0}\n {1}x{2} mem {3} tx {4} sh {5}\n", info.Model, device.Width, device.Height,
                             device.MemorySize, device.TextureSize, device.ShaderModel);

    // Of those that suit, the highest, and the first of equals; the lowest only stands in when none has a scale.
    DpiConfig lowest = DpiConfig::Invalid;
    DpiConfig highest = DpiConfig::Invalid;
    for (const DpiConfig& variant : DpiManagerConfig::Instance()->Items) {
        if (!variant.IsCanSelect(tests, device, info.Model))
            continue;
        // A scale of zero or less marks the slot as unfilled, so the first suiting variant with a
        // positive scale goes into both.
        if (lowest.Scale <= 0 || lowest.Scale > variant.Scale)
            lowest = variant;
        if (highest.Scale <= 0 || highest.Scale < variant.Scale)
            highest = variant;
    }
    if (report)
        *report += tests;
    return highest.Scale > 0 ? highest : lowest;
}

void DpiManager::Declare(Dependencies& needs) {
    // Init reaches PackLoaded through SelectDpi, and that asks the download manager whether a
    // variant's pack is present.
    needs.Require<IDownloadManager>();
}

void DpiManager::Init(IContainer&, Action ready) {
    for (const DpiConfig& variant : DpiManagerConfig::Instance()->Items)
        _checkedPaths.push_back(Args(DpiPath, variant.Path));

    std::string report = "DPI: ";
    _selected = SelectDpi(&report);
    _selectedPath = Args(DpiPath, _selected.Path);
    if (_selected.IsValid())
        Log::Info(report + Args("selected scale = x{0}", _selected.Scale));
    else
        Log::Error(report + "can't select");
    // Called even when no variant suited, so startup goes on with an invalid selection, for which
    // Scale() gives 1.
    ready();
}

std::string DpiManager::ReplaceDpi(std::string_view path) const {
    // The trailing slash in DpiPath makes this match whole folder names: "x1/" does not catch a
    // path under "x10/". A path outside the listed folders comes back unchanged.
    const auto folder = std::ranges::find_if(_checkedPaths, [&](auto& checked) { return path.starts_with(checked); });
    // With no variant chosen there is no folder to move to.
    if (folder == _checkedPaths.end() || *folder == _selectedPath || !_selected.IsValid())
        return std::string(path);
    // With x2 chosen, "Assets/Bundles/Sprites/x1/ui/a.png" becomes
    // "Assets/Bundles/Sprites/x2/ui/a.png".
    return Text::Replace(path, *folder, _selectedPath);
}

} // namespace corvane
