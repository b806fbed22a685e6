/*
 * Components that turn scene events into requests to the sound manager: enabling, animation events
 * and ticks start chains, and disabling stops them by scope. A SoundPlayer asks in the scope of
 * its node, a SoundRepeat in the scope of the component itself, and unstoppable custom events use
 * a null scope that no OnDisable here stops. AudioMixerReplacer starts nothing; it swaps the mixer
 * group of an audio source when it is created.
 */
#include "game/ground/engine_utils/sound/sound_components.h"

#include "base/fields/fields.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_manager_config.h"

namespace corvane {

const Registered<SoundPlayer, RandomSound, SoundRepeat, AudioMixerReplacer> registered;

namespace {

// A missing sound manager or a null chain is silently ignored, so callers may pass optional sounds
// such as Idle without a check.
void Play(const SoundEventsChain* chain, SoundScope scope) {
    if (const Ref<ISoundManager> sound = AppController::Sound(); sound && chain)
        sound->Execute(chain, std::move(scope));
}

} // namespace

void SoundPlayer::Describe(Fields<SoundPlayer>& f) {
    f("_checkVisibility", &SoundPlayer::_checkVisibility);
    f("_unstoppable", &SoundPlayer::_unstoppable);
    f("Events", &SoundPlayer::Events);
    f("Idle", &SoundPlayer::Idle);
    f("OnBeginAnimationSound", &SoundPlayer::OnBeginAnimationSound);
    f.Method("PlayEvent", &SoundPlayer::PlayEvent);
    f.Method("PlayCustomEventWithName", &SoundPlayer::PlayCustomEventWithName);
    f.Method("PlayCustomEventWithAnimationEvent", &SoundPlayer::PlayCustomEventWithAnimationEvent);
    f.Method("PlayUnstoppableCustomEventWithName", &SoundPlayer::PlayUnstoppableCustomEventWithName);
    f.Method("OnBeginAnimation", &SoundPlayer::OnBeginAnimation);
}

// Tests the node's position only, not its size, so an object whose centre is just outside counts
// as out of view. Without a main camera everything counts as in view.
bool SoundPlayer::IsInView() const {
    // The gameplay camera is the scene's main one.
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return true;
    const Vector3 screen = camera->WorldToScreenPoint(Node().Position());
    // A point behind the camera can still project into the pixel rectangle, so a negative depth
    // has to be ruled out as well.
    return screen.z >= 0 && camera->PixelRect().Contains(Vector2(screen.x, screen.y));
}

// Visibility is tested once, here: an object that enters the view later stays without its idle
// sound until it is enabled again.
void SoundPlayer::OnEnable() {
    if (!_checkVisibility || IsInView())
        Play(Idle.Get(), SoundScope(&Node()));
}

void SoundPlayer::OnDisable() {
    if (_unstoppable)
        return;
    // Stops by scope alone, so this ends the idle sound and event sounds alike, whichever chain
    // they came from.
    if (const Ref<ISoundManager> sound = AppController::Sound())
        sound->Stop(SoundScope(&Node()));
}

void SoundPlayer::PlayEvent(int index) {
    if (index < 0 || index >= std::ssize(Events) || !Events[index]) {
        Log::Error("Wrong index={0} from PlayEvent animation event in {1}", index, Node().Name());
        return;
    }
    Play(Events[index].Get(), SoundScope(&Node()));
}

// The signal fires even if the chain is null or there is no sound manager, so listeners can't take
// it as proof that something is heard.
void SoundPlayer::PlayCustomEvent(Ptr<SoundEventsChain> chain) {
    Play(chain.Get(), SoundScope(&Node()));
    CustomEventPlayed();
}

// Null without an asset manager too, which the callers then log as a sound that can't be played.
Ptr<SoundEventsChain> SoundPlayer::LoadChain(const std::string& name) const {
    const Ref<IAssetManager> assets = AppController::Assets();
    return assets ? assets->Load<SoundEventsChain>(name) : nullptr;
}

void SoundPlayer::PlayCustomEventWithName(const std::string& name) {
    if (name.empty())
        return;
    if (const Ptr<SoundEventsChain> chain = LoadChain(name))
        PlayCustomEvent(chain);
    else
        Log::Error("/SoundPlayer/ Can't play sound event with name {0}", name);
}

// Unlike PlayCustomEvent, this does not fire CustomEventPlayed.
void SoundPlayer::PlayUnstoppableCustomEvent(Ptr<SoundEventsChain> chain) {
    Play(chain.Get(), nullptr);
}

void SoundPlayer::PlayUnstoppableCustomEventWithName(const std::string& name) {
    if (name.empty())
        return;
    if (const Ptr<SoundEventsChain> chain = LoadChain(name))
        PlayUnstoppableCustomEvent(chain);
    else
        Log::Error("/SoundPlayer/ Can't play unstoppable sound event with name {0}", name);
}

void SoundPlayer::OnBeginAnimation() {
    Play(OnBeginAnimationSound.Get(), SoundScope(&Node()));
}

void RandomSound::Describe(Fields<RandomSound>& f) {
    f("_soundEventsChain", &RandomSound::_soundEventsChain);
    f("_soundPlayers", &RandomSound::_soundPlayers);
    f.Method("PlayRandomClip", &RandomSound::PlayRandomClip);
}

// An index outside the list throws, because at() checks the range.
void RandomSound::PlayRandomClip(int playerIndex) {
    _soundPlayers.at(playerIndex)->PlayCustomEvent(_soundEventsChain);
}

void SoundRepeat::Describe(Fields<SoundRepeat>& f) {
    f("Sound", &SoundRepeat::Sound);
    f("Interval", &SoundRepeat::Interval);
}

// The timer starts at 0, so the first tick plays at once. It is set to Interval rather than
// increased by it, so overshoot is dropped: with an interval of 1 and ticks of 0.3 seconds, the
// sound comes every fourth tick, 1.2 seconds apart.
void SoundRepeat::OnTick() {
    if (_timer <= 0) {
        Play(Sound.Get(), SoundScope(this));
        _timer = Interval;
    }
    _timer -= Time::Delta();
}

void SoundRepeat::OnDisable() {
    if (const Ref<ISoundManager> sound = AppController::Sound(); sound && Sound)
        sound->Stop(SoundScope(this), *Sound);
    // Makes the sound play on the first tick after the object is enabled again, instead of waiting
    // out the old interval.
    _timer = 0;
}

void AudioMixerReplacer::Describe(Fields<AudioMixerReplacer>& f) {
    f("_audioSource", &AudioMixerReplacer::_audioSource);
}

void AudioMixerReplacer::OnCreate() {
    const Ptr<SoundManagerMixerConfigs> mixers = SoundManagerMixerConfigs::Current();
    // A source set in content wins; the node is searched only when there is none.
    if (!_audioSource)
        _audioSource = Node().GetComponent<AudioSource>();
    // A source without a group is left as it is, since there is no name to look up.
    if (_audioSource && _audioSource->Group)
        _audioSource->Group = mixers->GetGroupByName(std::string(_audioSource->Group->Name()));
}

} // namespace corvane
