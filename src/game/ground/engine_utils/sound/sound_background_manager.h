#pragma once

#include "game/ground/engine_utils/sound/sound_events_chain.h"

namespace corvane {

class ISoundManager;

// Which background music plays: a stack of music chains. A feature pushes its own music and pops it when it ends, and
// the music underneath comes back; a reset goes back to the default. The music plays in this manager's own scope.
class SoundBackgroundManager final : public Object {
public:
    // With room for the music of features stacked on one another, so that a battle pushes its boss's music without
    // taking memory.
    explicit SoundBackgroundManager(Ref<ISoundManager> soundManager) : _soundManager(std::move(soundManager)) {
        _history.reserve(RoomForMusic);
    }

    // True when it was pushed; only then may the caller pop. The same music is not stacked twice in a row.
    bool TransitionTo(Ptr<SoundEventsChain> nextChain);
    // False when there is nothing underneath: the bottom music stays.
    bool TransitionToPrevious();
    // Empties the stack and plays the config's default music, without a restart if it plays already.
    void ResetToDefault();

    // The top is the music that plays.
    const std::vector<Ptr<SoundEventsChain>>& History() const { return _history; }

private:
    static constexpr size_t RoomForMusic = 8;

    Ptr<SoundEventsChain> Top() const { return _history.empty() ? nullptr : _history.back(); }

    std::vector<Ptr<SoundEventsChain>> _history;
    Ref<ISoundManager> _soundManager;
};

} // namespace corvane
