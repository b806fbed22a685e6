#pragma once

#include "base/math/vector.h"
#include "base/signal.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

#include <vector>

namespace corvane {

// How a bubble meets those already shown: beside them, in place of them, or only when none is up.
enum class BubbleShowType : int32_t { Normal = 0, Force = 1, Hide = 2 };
CORVANE_ENUM(BubbleShowType, Normal, Force, Hide)

// A short animated banner of the battle, such as the mission's end. Its animation calls OnAnimationEnd as it ends.
class MessageBubbleController final : public Component {
public:
    Signal<MessageBubbleController&> NeedToDestroyEvent;
    BubbleShowType ShowType = BubbleShowType::Normal;

    static void Describe(Fields<MessageBubbleController>& f);

    Vector3 SpawnPosition() const { return _spawnPosition; }
    // Whether its sound waits for the loading screen to go.
    bool WaitsForLoadingScreen() const { return static_cast<bool>(_loadingToken); }

    void OnAnimationEnd();

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySound();

    Vector3 _spawnPosition;
    SoundContainerLink _sound;
    Token _loadingToken;
};

// The bubbles shown in one battle, in the order they were shown.
class MessageBubbleManager {
public:
    MessageBubbleManager() = default;
    MessageBubbleManager(const MessageBubbleManager&) = delete;
    MessageBubbleManager& operator=(const MessageBubbleManager&) = delete;
    ~MessageBubbleManager();

    // False when there is no template or its show type refuses it.
    bool Show(const MessageBubbleControllerLink& link);
    bool Show(const Ref<MessageBubbleController>& bubble);
    void Hide(const Ref<MessageBubbleController>& bubble);
    void Clear();

    const std::vector<Ref<MessageBubbleController>>& Shown() const { return _list; }

private:
    void OnNeedToDestroy(MessageBubbleController& bubble);

    std::vector<Ref<MessageBubbleController>> _list;
    // Ties the bubbles' events to this manager's life.
    Ptr<Object> _listener = Make<Object>();
};

} // namespace corvane
