/*
 * Shows the size of a set of packs and reports, after closing, whether they are all there.
 * BeforeOpen takes the data and fills the labels; a click on download either closes at once or
 * subscribes to the manager's event and starts the packs. That event leads to a fresh check, which
 * closes the window or warns and leaves it open for another try. AfterClose drops a subscription
 * still held and hands `_status` to the result callback, so `_status` must be set before
 * ActionClose.
 */
#include "game/presentation/screens/system/download_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/downloads/i_download_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/system/warning_window.h"

#include <numeric>

namespace corvane {

void DownloadWindow::Describe(Fields<DownloadWindow>& f) {
    f.Base<WindowBehaviour>();
    f("HeaderText", &DownloadWindow::HeaderText).Required();
    f("DescriptionText", &DownloadWindow::DescriptionText).Required();
    f("DownloadSizeText", &DownloadWindow::DownloadSizeText).Required();
    f("DownloadHeaderString", &DownloadWindow::DownloadHeaderString);
    f("DownloadDescString", &DownloadWindow::DownloadDescString);
    f("DownloadHDHeaderString", &DownloadWindow::DownloadHDHeaderString);
    f("DownloadHDDescString", &DownloadWindow::DownloadHDDescString);
    f("TryAgainWarningString", &DownloadWindow::TryAgainWarningString);
    f("SizeFormatString", &DownloadWindow::SizeFormatString);
    f("SizeTBString", &DownloadWindow::SizeTBString);
    f("SizeGBString", &DownloadWindow::SizeGBString);
    f("SizeMBString", &DownloadWindow::SizeMBString);
    f("SizeKBString", &DownloadWindow::SizeKBString);
    f("SizeBString", &DownloadWindow::SizeBString);
    f.Method("OnDownloadClick", &DownloadWindow::OnDownloadClick);
    f.Method("OnBackClicked", &DownloadWindow::OnBackClicked);
}

const Registered<DownloadWindow> registered;

std::vector<std::string> DownloadWindow::GetRequiredPacks() const {
    if (!_data)
        return {};
    // A list that is present but empty is still the answer: the mode is not looked at.
    if (_data->HdPacksList)
        return *_data->HdPacksList;
    const Ptr<ModeConfig> mode = _data->ModeData ? _data->ModeData->Config() : nullptr;
    const Ptr<SceneManagerConfig>& scenes = SceneManagerConfig::Instance();
    const Ref<IDpiManager> dpi = AppContainerHolder::Container()->Get<IDpiManager>();
    // Without a mode, the scene config or the DPI manager no pack can be named, and the size shown
    // is then 0.
    if (!mode || !scenes || !dpi)
        return {};
    return scenes->GetRequiredPacks(ConfigId<ModeConfig>(mode), _data->PointNumber, dpi->Selected());
}

// The HD list counts in full; the packs of a point only as far as they are missing.
int64_t DownloadWindow::MissingSize() const {
    const Ref<IDownloadManager> downloads = AppController::Downloader();
    const std::vector<std::string> packs = GetRequiredPacks();
    const bool hd = _data && _data->HdPacksList;
    // The start value is an int64_t because accumulate sums in its type, and an int could not hold
    // more than 2 GB. With a pack of 300 MB present and one of 200 MB missing, a point gives 200
    // MB and an HD list 500 MB.
    return std::accumulate(packs.begin(), packs.end(), int64_t{0}, [&](int64_t sum, const std::string& pack) {
        return hd || !downloads->IsPackDownloaded(pack) ? sum + downloads->GetEstimatedSize(pack) : sum;
    });
}

void DownloadWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _data = GetData<DownloadWindowData>();
    _status = false;
    const bool hd = _data && _data->HdPacksList;
    HeaderText->SetText(Localized(hd ? DownloadHDHeaderString : DownloadHeaderString));
    DescriptionText->SetText(Localized(hd ? DownloadHDDescString : DownloadDescString));
    const std::array<std::string, 5> units{Localized(SizeBString), Localized(SizeKBString), Localized(SizeMBString),
                                           Localized(SizeGBString), Localized(SizeTBString)};
    // The views point into `units`, which must outlive the call; the order runs from bytes up to
    // terabytes.
    const std::array<std::string_view, 5> postfixes{units[0], units[1], units[2], units[3], units[4]};
    DownloadSizeText->SetText(Localized(SizeFormatString, StringUtils::BytesToString(MissingSize(), postfixes)));
}

void DownloadWindow::OnDownloadClick() {
    const Ref<IDownloadManager> downloads = AppController::Downloader();
    const std::vector<std::string> packs = GetRequiredPacks();
    if (downloads->IsAllPacksDownloaded(packs)) {
        _status = true;
        return ActionClose();
    }
    // `_waiting` keeps a second click from subscribing again; the packs are requested anew all the
    // same.
    if (!std::exchange(_waiting, true))
        downloads->AllPackDownloadedEvent.Add(this, &DownloadWindow::OnAllPacksDownloaded);
    downloads->StartDownloadPacks(packs, true);
}

void DownloadWindow::OnAllPacksDownloaded() {
    const Ref<IDownloadManager> downloads = AppController::Downloader();
    // Cleared together with the subscription, so that a click after the warning subscribes again.
    _waiting = false;
    downloads->AllPackDownloadedEvent.Remove(this, &DownloadWindow::OnAllPacksDownloaded);
    if (downloads->IsAllPacksDownloaded(GetRequiredPacks())) {
        _status = true;
        return ActionClose();
    }
    WarningExtensions::WarningLocalized(TryAgainWarningString, true);
}

void DownloadWindow::OnBackClicked() {
    _status = false;
    ActionClose();
}

void DownloadWindow::AfterClose() {
    // Still waiting means that the window closed before the event came, so the handler must go;
    // nothing here stops the download itself.
    if (std::exchange(_waiting, false))
        if (const Ref<IDownloadManager> downloads = AppController::Downloader())
            downloads->AllPackDownloadedEvent.Remove(this, &DownloadWindow::OnAllPacksDownloaded);
    WindowBehaviour::AfterClose();
    // `_data` is emptied before the callback runs, so that a callback which opens this window
    // again does not have its new data wiped; the local pointer keeps the old data for the call.
    if (const Ptr<DownloadWindowData> data = std::exchange(_data, nullptr); data && data->ResultCallback)
        data->ResultCallback(_status, data->IsCoop);
}

} // namespace corvane
