#include "engine/audio/audio_system.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <tuple>

namespace corvane {

AudioSystem& AudioSystem::Current() {
    return World::Current().Get<AudioSystem>();
}

void AudioSystem::Run() {
    const float delta = Time::UnscaledDelta();
    const SceneObject* listener = _listeners.empty() ? nullptr : &_listeners.back()->Node();

    _voices.clear();
    // Sounds come and go by the dozen in a battle: the list keeps room for twice the most that played at once, so that
    // it grows in a few frames and not at each new high.
    if (_voices.capacity() < _sources.size())
        _voices.reserve(std::max<size_t>(64, 2 * _sources.size()));
    for (const Ref<AudioSource>& source : _sources) {
        if (!source)
            continue;
        source->Advance(delta);
        if (source->IsSounding())
            _voices.emplace_back(source->ToVoice(listener, delta)).Gain *= Volume;
    }
    DropStopped();

    // Among equals, whatever can be heard comes first, and then the newest.
    std::ranges::sort(_voices, {}, [](const Voice& voice) {
        return std::tuple(voice.Priority, voice.Gain <= 0, UINT64_MAX - voice.Id);
    });
}

void AudioSystem::DropStopped() {
    for (const Ref<AudioSource>& source : _sources) {
        if (source && !source->_playing)
            source->_listed = false;
    }
    std::erase_if(_sources, [](const Ref<AudioSource>& source) { return !source || !source->_listed; });
}

} // namespace corvane
