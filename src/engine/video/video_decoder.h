#pragma once

#include "base/bytes.h"
#include "base/math/vector.h"
#include "engine/audio/audio_clip.h"

#include <memory>

namespace corvane {

// An open video file. The platform provides it; a file that is missing or broken makes any call throw.
class IVideoDecoder {
public:
    // Set by the platform when the program starts, and null in one that has none.
    static inline std::unique_ptr<IVideoDecoder> (*Open)(const std::string& path) = nullptr;

    virtual ~IVideoDecoder() = default;

    // In seconds.
    virtual double Length() const = 0;
    virtual int AudioTrackCount() const = 0;
    // The whole of one track.
    virtual Ptr<AudioClip> DecodeAudio(int track) = 0;

    // Moves to the picture that shows at this time, and says whether it is another than before.
    virtual bool SeekPicture(double seconds) = 0;
    // That picture as RGBA rows from the bottom up, as large as fits the size with its shape kept, and black around it.
    virtual void ReadPicture(Vector2Int size, Bytes& pixels) = 0;
};

} // namespace corvane
