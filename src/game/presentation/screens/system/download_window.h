#pragma once

#include "base/callback.h"
#include "game/ground/windows/window_behaviour.h"

#include <optional>

namespace corvane {

class IModeData;
class Label;

// What the download window is opened with. Without a list of high-definition packs, the packs are those that the
// scene of a mode's point needs.
class DownloadWindowData final : public WindowData {
public:
    DownloadWindowData(std::optional<std::vector<std::string>> hdPacksList, Ref<IModeData> modeData, int pointNumber,
                       Callback<void(bool downloaded, bool isCoop)> resultCallback, bool isCoop)
        : HdPacksList(std::move(hdPacksList)),
          ModeData(std::move(modeData)),
          PointNumber(pointNumber),
          ResultCallback(std::move(resultCallback)),
          IsCoop(isCoop) {}

    std::optional<std::vector<std::string>> HdPacksList;
    // The mode whose point is about to be flown, when there is no list.
    Ref<IModeData> ModeData;
    int PointNumber = 0;
    Callback<void(bool, bool)> ResultCallback;
    bool IsCoop = false;
};

// Tells how much must be downloaded before the game can go on, and downloads it. The answer comes once the window has
// closed: whether everything is there.
class DownloadWindow final : public WindowBehaviour {
public:
    static void Describe(Fields<DownloadWindow>& f);

    std::vector<std::string> GetRequiredPacks() const;

    void OnDownloadClick();
    void OnBackClicked();

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnAllPacksDownloaded();
    int64_t MissingSize() const;

    Ref<Label> HeaderText;
    Ref<Label> DescriptionText;
    Ref<Label> DownloadSizeText;
    std::string DownloadHeaderString;
    std::string DownloadDescString;
    std::string DownloadHDHeaderString;
    std::string DownloadHDDescString;
    std::string TryAgainWarningString;
    std::string SizeFormatString;
    std::string SizeTBString;
    std::string SizeGBString;
    std::string SizeMBString;
    std::string SizeKBString;
    std::string SizeBString;

    Ptr<DownloadWindowData> _data;
    bool _status = false; // Every required pack is there.
    bool _waiting = false;
};

} // namespace corvane
