#pragma once

#include "base/token.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/connection/data/coop_path_identifier.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/coop/coop_data.h"

namespace corvane {

class IUserInfo;

// Waits for the partner of a co-op flight that the player has started: the seconds left of the invitation while
// nobody has joined, then the partner's card. It only follows the co-op manager's flight; a cancel rejects it.
class RadarWindow final : public ScreenBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        Data() = default;
        explicit Data(CoopPathIdentifier path) : CoopPath(path) {}

        CoopPathIdentifier CoopPath;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<RadarWindow>& f);

    void OnCancelClick();
    // Forgets the flight, lets go of everything and closes.
    void Close();
    void CloseRadarWindow();

    const CoopPathIdentifier& CoopPath() const { return _coopPath; }
    bool ShowsPartner() const { return _playerPanel && _playerPanel->IsActive(); }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ShowDescription(const Ptr<CoopData>& data);
    void FillCard(IUserInfo& user);
    void OnProfileUpdate(IUserInfo& user);
    // At once when the window is open; while it opens, on the frame after it has become Open, since a window that is
    // not Open ignores a request to close.
    void CloseWhenOpen();
    Routine CloseNextFrame();
    // The battle of the flight waited for has begun.
    bool FlightStarted() const;

    void OnRadarTick();
    // The call has ended without the player's calling it off.
    void NobodyCame();
    void OnConfirm(const Ptr<CoopData>& data);
    void OnChange(const Ptr<CoopData>& data);
    void OnReject(uint64_t id, CoopRejectType type);
    void OnGameStop();
    void OnRejectDone();

    Ref<SceneObject> _playerPanel;
    Ref<SceneObject> _radarInfo;
    Ref<Image> _avatar;
    Ref<Image> _flag;
    Ref<Label> _nickname;
    Ref<Label> _rating;
    Ref<Label> _timerText;

    CoopPathIdentifier _coopPath;
    // Removes the subscription to the partner's profile while its load is awaited.
    Token _playerUpdateToken;
    bool _subscribed = false;
    bool _closeWhenOpen = false;
    RoutineHandle _closing;
};

// The ratings' screen: it has no behaviour of its own.
class RatingsWindow final : public ScreenBehaviour {
public:
    static void Describe(Fields<RatingsWindow>& f);
};

} // namespace corvane
