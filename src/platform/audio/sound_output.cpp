#include "platform/audio/sound_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace corvane {
namespace {

// The device lags the engine a little. A voice that ends this close to its clip's end is left to play out.
constexpr float RingOutSeconds = 0.1f;
// OpenAL's low-pass is given as its gain at this frequency.
constexpr float FilterReference = 5000;
constexpr float MaxPanRadians = Math::Pi / 2;

// What a two-pole filter with this cut-off lets through at the reference.
float HighFrequencyGain(float cutoff) {
    const float ratio = FilterReference / std::max(cutoff, 1.0f);
    return 1 / Math::Sqrt(1 + ratio * ratio * ratio * ratio);
}

// Where there is no device, the sound drivers write a page of complaints straight to the error stream.
ALCdevice* OpenSpeakers() {
    const int errors = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errors >= 0)
        dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(errors, STDERR_FILENO);
    close(nowhere);
    close(errors);
    return device;
}

bool IsSounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace

// An open device with its sources, and a buffer for each clip that has been heard and is still loaded.
class SoundOutput::Mixer {
public:
    static std::unique_ptr<Mixer> Open(Device kind) {
        constexpr ALCint captureFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                            ALC_STEREO_SOFT,
                                            ALC_FORMAT_TYPE_SOFT,
                                            ALC_FLOAT_SOFT,
                                            ALC_FREQUENCY,
                                            CaptureRate,
                                            0};
        const bool captures = kind == Device::Capture;
        ALCdevice* device = captures ? alcLoopbackOpenDeviceSOFT(nullptr) : OpenSpeakers();
        if (!device)
            return nullptr;
        ALCcontext* context = alcCreateContext(device, captures ? captureFormat : nullptr);
        if (!context) {
            alcCloseDevice(device);
            return nullptr;
        }
        return std::make_unique<Mixer>(device, context);
    }

    Mixer(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
        alcMakeContextCurrent(context);
        alDistanceModel(AL_NONE);
        alGenFilters(1, &_filter);
        alFilteri(_filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        _channels.reserve(MostChannels);
        for (int i = 0; i < MaxVoices; ++i)
            AddChannel();
    }

    ~Mixer() {
        for (const Channel& channel : _channels)
            alDeleteSources(1, &channel.Source);
        for (const Buffer& buffer : _buffers)
            alDeleteBuffers(1, &buffer.Name);
        alDeleteFilters(1, &_filter);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    void Update(std::span<const Voice> voices) {
        // Every change of this frame reaches the device at once, which also asks it for fewer records of them.
        alDeferUpdatesSOFT();
        EndWarming();
        ReadyReadClips();
        for (Channel& channel : _channels) {
            if (channel.Last.Clip && std::ranges::count(voices, channel.Last.Id, &Voice::Id) == 0 && !RingsOut(channel))
                Release(channel);
        }
        for (const Voice& voice : voices) {
            const auto playing =
                std::ranges::find(_channels, voice.Id, [](const Channel& channel) { return channel.Last.Id; });
            if (playing != _channels.end())
                Follow(*playing, voice);
            else
                Start(FreeChannel(voices, voice), voice);
        }
        DropUnloadedBuffers();
        alProcessUpdatesSOFT();
    }

    void Render(std::span<float> stereo) {
        alcRenderSamplesSOFT(_device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    }

private:
    // OpenAL allocates whenever a source takes a buffer, so a channel keeps its buffer while it is free, and every clip
    // read gets as many channels of its own as it expects to be heard at once, and one more for a voice that rings
    // out, while there is room: the sounds of a battle then start on channels that hold their clips already. A clip
    // heard more often at once than that gains a channel at each new most.
    static constexpr size_t MostChannels = 224;
    static constexpr int SpareChannels = 1;
    // What a frame uploads of the clips read, at most, so that a loading screen keeps moving.
    static constexpr size_t ReadyBytesPerUpdate = size_t{4} << 20;

    struct Channel {
        ALuint Source = 0;
        ALuint Attached = 0;  // Its buffer, kept while it is free.
        Voice Last;           // Without a clip while the channel is free.
        bool Warming = false; // Free, and playing silent until the device has mixed it once.
    };

    struct Buffer {
        Ref<AudioClip> Clip;
        ALuint Name = 0;
    };

    static bool RingsOut(const Channel& channel) {
        const Voice& voice = channel.Last;
        return !voice.Loop && voice.Clip->Length() - voice.Position <= RingOutSeconds * voice.Pitch &&
               IsSounding(channel.Source);
    }

    static void Release(Channel& channel) {
        alSourceStop(channel.Source);
        channel.Last = {};
    }

    // There are no more voices than channels, so if none is free, one is only ringing out.
    // Of the free ones, one that holds the voice's buffer already comes first, then a new one while there is room, then
    // one that holds none.
    Channel& FreeChannel(std::span<const Voice> voices, const Voice& voice) {
        const auto buffer = FindBuffer(*voice.Clip);
        Channel* empty = nullptr;
        Channel* free = nullptr;
        for (Channel& channel : _channels) {
            if (channel.Last.Clip)
                continue;
            if (buffer != _buffers.end() && channel.Attached == buffer->Name)
                return channel;
            empty = empty || channel.Attached ? empty : &channel;
            free = free ? free : &channel;
        }
        if (buffer != _buffers.end() && !empty && _channels.size() < MostChannels) {
            Channel& added = AddChannel();
            Attach(added, buffer->Name);
            return added;
        }
        if (empty || free)
            return empty ? *empty : *free;
        Channel& ringing = *std::ranges::find_if(_channels, [&](const Channel& channel) {
            return std::ranges::count(voices, channel.Last.Id, &Voice::Id) == 0;
        });
        Release(ringing);
        return ringing;
    }

    Channel& AddChannel() {
        Channel& channel = _channels.emplace_back();
        alGenSources(1, &channel.Source);
        return channel;
    }

    static void Attach(Channel& channel, ALuint buffer) {
        if (channel.Attached == buffer)
            return;
        alSourcei(channel.Source, AL_BUFFER, static_cast<ALint>(buffer));
        channel.Attached = buffer;
    }

    void Start(Channel& channel, const Voice& voice) {
        StopWarming(channel);
        Attach(channel, BufferOf(voice.Clip));
        alSourcef(channel.Source, AL_SEC_OFFSET, voice.Position);
        Follow(channel, voice, true);
        alSourcePlay(channel.Source);
    }

    // Only what has changed since the last frame, unless the voice starts.
    void Follow(Channel& channel, const Voice& voice, bool starts = false) const {
        const ALuint source = channel.Source;
        const Voice& last = channel.Last;
        if (starts || voice.Gain != last.Gain)
            alSourcef(source, AL_GAIN, voice.Gain);
        if (starts || voice.Pitch != last.Pitch)
            alSourcef(source, AL_PITCH, voice.Pitch);
        if (starts || voice.Loop != last.Loop)
            alSourcei(source, AL_LOOPING, voice.Loop);
        if (starts || voice.Pan != last.Pan) {
            const float angle = voice.Pan * MaxPanRadians;
            alSource3f(source, AL_POSITION, Math::Sin(angle), 0, -Math::Cos(angle));
        }
        if (starts || voice.LowPass != last.LowPass) {
            // A source takes a copy of the filter, so one serves them all.
            alFilterf(_filter, AL_LOWPASS_GAINHF, HighFrequencyGain(voice.LowPass));
            alSourcei(source, AL_DIRECT_FILTER,
                      voice.LowPass < MixerLevels::Unfiltered ? static_cast<ALint>(_filter) : AL_FILTER_NULL);
        }
        channel.Last = voice;
    }

    std::vector<Buffer>::const_iterator FindBuffer(const AudioClip& clip) const {
        return std::ranges::find(_buffers, &clip, [](const Buffer& each) { return each.Clip.Get(); });
    }

    ALuint BufferOf(const Ptr<AudioClip>& clip) {
        const auto found = FindBuffer(*clip);
        return found != _buffers.end() ? found->Name : Upload(clip);
    }

    ALuint Upload(const Ptr<AudioClip>& clip) {
        ALuint name = 0;
        alGenBuffers(1, &name);
        alBufferData(name, clip->Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->Samples.data(),
                     static_cast<ALsizei>(std::span(clip->Samples).size_bytes()), clip->SampleRate);
        _buffers.push_back({clip, name});
        return name;
    }

    // The clips read since the last look go to the device before any of them is first played, each on as many free
    // channels of its own as it expects, while there is room; over several frames if they are many. The channels that
    // take a clip then play once, silent.
    void ReadyReadClips() {
        const uint64_t read = AudioClip::ReadCount();
        if (read == _readSeen)
            return;
        size_t bytes = 0;
        bool held = false;
        bool done = true;
        for (const Ptr<AudioClip>& clip : AudioClip::ReadClips()) {
            if (!clip || !clip->IsPlayable())
                continue;
            auto buffer = FindBuffer(*clip);
            if (buffer == _buffers.end()) {
                if (bytes >= ReadyBytesPerUpdate) {
                    done = false;
                    break;
                }
                bytes += std::span(clip->Samples).size_bytes();
                Upload(clip);
                buffer = std::prev(_buffers.cend());
            }
            held |= Hold(buffer->Name, clip->ExpectedAtOnce() + SpareChannels);
        }
        if (held)
            Warm();
        if (done)
            _readSeen = read;
    }

    // Gives the buffer free channels until that many hold it. True if any took it.
    bool Hold(ALuint buffer, int channels) {
        int holding = static_cast<int>(std::ranges::count(_channels, buffer, &Channel::Attached));
        bool took = false;
        for (Channel& channel : _channels) {
            if (holding >= channels)
                return took;
            if (!channel.Last.Clip && !channel.Attached) {
                Attach(channel, buffer);
                ++holding;
                took = true;
            }
        }
        for (; holding < channels && _channels.size() < MostChannels; ++holding, took = true)
            Attach(AddChannel(), buffer);
        return took;
    }

    // OpenAL makes the room for a voice's changes as its source plays, and as many as have ever changed together, so
    // every free channel that holds a clip plays at once, silent, and is changed once more: play then finds that room
    // made for as many voices as there are channels, and one more. Each stops once the device has mixed it.
    void Warm() {
        const Channel* last = nullptr;
        for (Channel& channel : _channels) {
            if (channel.Last.Clip || channel.Warming || !channel.Attached)
                continue;
            alSourcef(channel.Source, AL_GAIN, 0);
            alSourcei(channel.Source, AL_LOOPING, AL_FALSE);
            alSourcePlay(channel.Source);
            channel.Warming = true;
            ++_warming;
            last = &channel;
        }
        if (last)
            alSourcef(last->Source, AL_GAIN, 0);
    }

    void EndWarming() {
        if (_warming == 0)
            return;
        for (Channel& channel : _channels) {
            ALint offset = 0;
            if (channel.Warming)
                alGetSourcei(channel.Source, AL_SAMPLE_OFFSET, &offset);
            if (channel.Warming && (offset > 0 || !IsSounding(channel.Source)))
                StopWarming(channel);
        }
    }

    void StopWarming(Channel& channel) {
        if (!std::exchange(channel.Warming, false))
            return;
        alSourceStop(channel.Source);
        --_warming;
    }

    void DropUnloadedBuffers() {
        for (const Buffer& buffer : _buffers) {
            if (buffer.Clip)
                continue;
            // A buffer that a source holds cannot be deleted; only a free channel can hold an unloaded clip's.
            for (Channel& channel : _channels) {
                if (channel.Attached == buffer.Name) {
                    StopWarming(channel);
                    alSourcei(channel.Source, AL_BUFFER, 0);
                    channel.Attached = 0;
                }
            }
            alDeleteBuffers(1, &buffer.Name);
        }
        std::erase_if(_buffers, [](const Buffer& buffer) { return !buffer.Clip; });
    }

    ALCdevice* _device;
    ALCcontext* _context;
    ALuint _filter = 0;
    std::vector<Channel> _channels;
    std::vector<Buffer> _buffers;
    uint64_t _readSeen = 0;
    size_t _warming = 0;
};

SoundOutput::SoundOutput(Device device) : _mixer(Mixer::Open(device)) {
    if (!_mixer)
        Log::Warning("There is no sound device, so the game is silent");
}

SoundOutput::~SoundOutput() = default;

void SoundOutput::Update(std::span<const Voice> voices) {
    if (_mixer)
        _mixer->Update(voices.first(std::min<size_t>(voices.size(), MaxVoices)));
}

std::vector<float> SoundOutput::Capture(int frames) {
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    if (_mixer)
        _mixer->Render(stereo);
    return stereo;
}

} // namespace corvane
