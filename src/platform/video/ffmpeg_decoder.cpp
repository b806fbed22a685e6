// Gives the engine its video decoder. Linking this file is all that it takes.
//
// The decoder's libraries, and the hundred-odd that they bring (every codec of the system's build), are loaded as the
// first video opens and let go as the last decoder closes, so that a process that plays no video, such as one in a
// battle, never maps them. Only their headers are included here: every function that the decoder calls comes from
// the table below, and a library or a function that is missing fails the video's opening, not the program's start.

#include "base/error.h"
#include "base/shared_library.h"
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <mutex>

namespace corvane {
namespace {

constexpr int SoundRate = 44100;
constexpr int SoundChannels = 2;
// The sound is held whole, so a video's length is bounded.
constexpr int MaxSeconds = 15 * 60;
constexpr int BytesPerPixel = 4;

// The major version of the headers is that of the library's soname, as the linker would have recorded it.
std::string Soname(const char* name, int major) {
    return "lib" + std::string(name) + ".so." + std::to_string(major);
}

// Each function by the type of its declaration: decltype takes no address, so nothing here links the libraries.
#define CORVANE_CALL(library, name) const decltype(&::name) name = library.Find<decltype(&::name)>(#name)

// The functions that the decoder calls, resolved once as the libraries load. Every decoder holds the table, and the
// libraries go with the last of them.
struct Ffmpeg {
    // In the order that they need each other, so that each finds those before it loaded.
    const SharedLibrary Util{Soname("avutil", LIBAVUTIL_VERSION_MAJOR)};
    const SharedLibrary Resample{Soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
    const SharedLibrary Scale{Soname("swscale", LIBSWSCALE_VERSION_MAJOR)};
    const SharedLibrary Codec{Soname("avcodec", LIBAVCODEC_VERSION_MAJOR)};
    const SharedLibrary Format{Soname("avformat", LIBAVFORMAT_VERSION_MAJOR)};

    CORVANE_CALL(Util, av_log_set_level);
    CORVANE_CALL(Util, av_strerror);
    CORVANE_CALL(Util, av_frame_alloc);
    CORVANE_CALL(Util, av_frame_free);
    CORVANE_CALL(Util, av_frame_unref);
    CORVANE_CALL(Util, av_frame_get_buffer);
    CORVANE_CALL(Util, av_channel_layout_default);
    CORVANE_CALL(Resample, swr_alloc);
    CORVANE_CALL(Resample, swr_free);
    CORVANE_CALL(Resample, swr_convert_frame);
    CORVANE_CALL(Scale, sws_getCachedContext);
    CORVANE_CALL(Scale, sws_scale);
    CORVANE_CALL(Scale, sws_freeContext);
    CORVANE_CALL(Codec, avcodec_find_decoder);
    CORVANE_CALL(Codec, avcodec_alloc_context3);
    CORVANE_CALL(Codec, avcodec_free_context);
    CORVANE_CALL(Codec, avcodec_parameters_to_context);
    CORVANE_CALL(Codec, avcodec_open2);
    CORVANE_CALL(Codec, avcodec_send_packet);
    CORVANE_CALL(Codec, avcodec_receive_frame);
    CORVANE_CALL(Codec, avcodec_flush_buffers);
    CORVANE_CALL(Codec, av_packet_alloc);
    CORVANE_CALL(Codec, av_packet_free);
    CORVANE_CALL(Codec, av_packet_unref);
    CORVANE_CALL(Format, avformat_open_input);
    CORVANE_CALL(Format, avformat_close_input);
    CORVANE_CALL(Format, avformat_find_stream_info);
    CORVANE_CALL(Format, av_read_frame);
    CORVANE_CALL(Format, av_seek_frame);

    // The table that the live decoders share, or a new one, which loads the libraries again.
    static std::shared_ptr<const Ffmpeg> Held() {
        static std::mutex mutex;
        static std::weak_ptr<const Ffmpeg> held;
        const std::scoped_lock lock(mutex);
        std::shared_ptr<const Ffmpeg> table = held.lock();
        if (!table)
            held = table = std::make_shared<const Ffmpeg>();
        return table;
    }
};

#undef CORVANE_CALL

template <class T>
struct Freer {
    void (*Free)(T**) = nullptr;
    void operator()(T* value) const { Free(&value); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer<T>>;
using Frame = Owned<AVFrame>;

Frame NewFrame(const Ffmpeg& ffmpeg) {
    return Frame(ffmpeg.av_frame_alloc(), {ffmpeg.av_frame_free});
}

int Checked(const Ffmpeg& ffmpeg, int result) {
    if (result >= 0)
        return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg.av_strerror(result, reason, sizeof(reason));
    throw FileError(reason);
}

// The decoded frames of one stream of a file, in order.
class StreamReader {
public:
    StreamReader(const Ffmpeg& ffmpeg, const std::string& path, AVMediaType type, int number) : _ffmpeg(ffmpeg) {
        AVFormatContext* file = nullptr;
        // With the prefix, no path can name another protocol, and the file can refer only to local ones.
        Checked(ffmpeg, ffmpeg.avformat_open_input(&file, ("file:" + path).c_str(), nullptr, nullptr));
        _file.reset(file);
        Checked(ffmpeg, ffmpeg.avformat_find_stream_info(file, nullptr));

        const std::vector<AVStream*> streams = StreamsOf(type);
        if (number >= std::ssize(streams))
            throw FormatError("a stream is missing");
        _stream = streams[static_cast<size_t>(number)];
        const AVCodec* codec = ffmpeg.avcodec_find_decoder(_stream->codecpar->codec_id);
        if (!codec)
            throw FormatError("its codec is unknown");
        _codec.reset(ffmpeg.avcodec_alloc_context3(codec));
        Checked(ffmpeg, ffmpeg.avcodec_parameters_to_context(_codec.get(), _stream->codecpar));
        Checked(ffmpeg, ffmpeg.avcodec_open2(_codec.get(), codec, nullptr));
    }

    std::vector<AVStream*> StreamsOf(AVMediaType type) const {
        std::vector<AVStream*> streams(_file->streams, _file->streams + _file->nb_streams);
        std::erase_if(streams, [&](const AVStream* stream) { return stream->codecpar->codec_type != type; });
        return streams;
    }

    double Length() const { return static_cast<double>(_file->duration) / AV_TIME_BASE; }

    double TimeOf(const AVFrame& frame) const {
        return (static_cast<double>(frame.best_effort_timestamp) - static_cast<double>(Start())) *
               av_q2d(_stream->time_base);
    }

    // False at the end.
    bool Read(AVFrame& frame) {
        for (;;) {
            const int result = _ffmpeg.avcodec_receive_frame(_codec.get(), &frame);
            if (result == AVERROR_EOF)
                return false;
            if (result != AVERROR(EAGAIN))
                return Checked(_ffmpeg, result) >= 0;
            Feed();
        }
    }

    // To the last key frame at or before the time.
    void Seek(double seconds) {
        Checked(_ffmpeg, _ffmpeg.av_seek_frame(_file.get(), _stream->index,
                                               Start() + TruncateToLong(seconds / av_q2d(_stream->time_base)),
                                               AVSEEK_FLAG_BACKWARD));
        _ffmpeg.avcodec_flush_buffers(_codec.get());
    }

private:
    int64_t Start() const { return _stream->start_time == AV_NOPTS_VALUE ? 0 : _stream->start_time; }

    void Feed() {
        _ffmpeg.av_packet_unref(_packet.get());
        const int result = _ffmpeg.av_read_frame(_file.get(), _packet.get());
        if (result == AVERROR_EOF)
            Checked(_ffmpeg, _ffmpeg.avcodec_send_packet(_codec.get(), nullptr));
        else if (Checked(_ffmpeg, result) >= 0 && _packet->stream_index == _stream->index)
            Checked(_ffmpeg, _ffmpeg.avcodec_send_packet(_codec.get(), _packet.get()));
    }

    const Ffmpeg& _ffmpeg;
    Owned<AVFormatContext> _file{nullptr, {_ffmpeg.avformat_close_input}};
    Owned<AVCodecContext> _codec{nullptr, {_ffmpeg.avcodec_free_context}};
    Owned<AVPacket> _packet{_ffmpeg.av_packet_alloc(), {_ffmpeg.av_packet_free}};
    AVStream* _stream = nullptr;
};

class FfmpegDecoder : public IVideoDecoder {
public:
    FfmpegDecoder(std::shared_ptr<const Ffmpeg> ffmpeg, const std::string& path)
        : _ffmpeg(std::move(ffmpeg)), _path(path), _pictures(*_ffmpeg, path, AVMEDIA_TYPE_VIDEO, 0) {
        if (Length() <= 0 || Length() > MaxSeconds)
            throw FormatError("its length is unknown or too great");
        _hasNext = _pictures.Read(*_next);
        if (!_hasNext)
            throw FormatError("it has no pictures");
    }

    ~FfmpegDecoder() override { _ffmpeg->sws_freeContext(_scaler); }

    double Length() const override { return _pictures.Length(); }
    int AudioTrackCount() const override { return static_cast<int>(_pictures.StreamsOf(AVMEDIA_TYPE_AUDIO).size()); }

    Ptr<AudioClip> DecodeAudio(int track) override {
        const Ffmpeg& ffmpeg = *_ffmpeg;
        const Ptr<AudioClip> clip = Make<AudioClip>();
        clip->SampleRate = SoundRate;
        clip->Channels = SoundChannels;

        StreamReader reader(ffmpeg, _path, AVMEDIA_TYPE_AUDIO, track);
        const Owned<SwrContext> resampler(ffmpeg.swr_alloc(), {ffmpeg.swr_free});
        const Frame decoded = NewFrame(ffmpeg);
        const Frame converted = NewFrame(ffmpeg);
        while (clip->Length() < MaxSeconds && reader.Read(*decoded)) {
            if (decoded->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                ffmpeg.av_channel_layout_default(&decoded->ch_layout, decoded->ch_layout.nb_channels);
            ffmpeg.av_frame_unref(converted.get());
            ffmpeg.av_channel_layout_default(&converted->ch_layout, SoundChannels);
            converted->sample_rate = SoundRate;
            converted->format = AV_SAMPLE_FMT_S16;
            Checked(ffmpeg, ffmpeg.swr_convert_frame(resampler.get(), converted.get(), decoded.get()));
            const auto* samples = reinterpret_cast<const int16_t*>(converted->data[0]);
            clip->Samples.insert(clip->Samples.end(), samples, samples + converted->nb_samples * SoundChannels);
        }
        return clip;
    }

    bool SeekPicture(double seconds) override {
        if (seconds < std::exchange(_seconds, seconds)) {
            _pictures.Seek(seconds);
            _hasNext = _pictures.Read(*_next);
            _hasCurrent = false;
        }
        bool changed = false;
        while (_hasNext && (!_hasCurrent || _pictures.TimeOf(*_next) <= seconds)) {
            std::swap(_current, _next);
            _hasCurrent = changed = true;
            _hasNext = _pictures.Read(*_next);
        }
        return changed;
    }

    void ReadPicture(Vector2Int size, Bytes& pixels) override {
        const AVFrame& fitted = Fit(size);
        pixels.assign(static_cast<size_t>(size.x * size.y * BytesPerPixel), 0);
        for (size_t alpha = BytesPerPixel - 1; alpha < pixels.size(); alpha += BytesPerPixel)
            pixels[alpha] = UINT8_MAX;

        const int left = (size.x - fitted.width) / 2;
        const int top = (size.y + fitted.height) / 2 - 1;
        for (int row = 0; row < fitted.height; ++row)
            std::copy_n(fitted.data[0] + row * fitted.linesize[0], fitted.width * BytesPerPixel,
                        pixels.begin() + ((top - row) * size.x + left) * BytesPerPixel);
    }

private:
    // The scaler writes past the ends of rows, so it gets a padded frame of its own.
    const AVFrame& Fit(Vector2Int size) {
        const Ffmpeg& ffmpeg = *_ffmpeg;
        const double scale =
            std::min(static_cast<double>(size.x) / _current->width, static_cast<double>(size.y) / _current->height);
        const int width = Math::Clamp(RoundToInt(_current->width * scale), 1, size.x);
        const int height = Math::Clamp(RoundToInt(_current->height * scale), 1, size.y);
        if (_fitted->width != width || _fitted->height != height) {
            ffmpeg.av_frame_unref(_fitted.get());
            _fitted->width = width;
            _fitted->height = height;
            _fitted->format = AV_PIX_FMT_RGBA;
            Checked(ffmpeg, ffmpeg.av_frame_get_buffer(_fitted.get(), 0));
        }
        _scaler = ffmpeg.sws_getCachedContext(_scaler, _current->width, _current->height,
                                              static_cast<AVPixelFormat>(_current->format), width, height,
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!_scaler)
            throw FormatError("its pictures cannot be converted");
        Checked(ffmpeg, ffmpeg.sws_scale(_scaler, _current->data, _current->linesize, 0, _current->height,
                                         _fitted->data, _fitted->linesize));
        return *_fitted;
    }

    // First, so that the libraries outlive everything of theirs that the decoder holds.
    const std::shared_ptr<const Ffmpeg> _ffmpeg;
    std::string _path;
    StreamReader _pictures;
    Frame _current = NewFrame(*_ffmpeg);
    Frame _next = NewFrame(*_ffmpeg);
    Frame _fitted = NewFrame(*_ffmpeg);
    SwsContext* _scaler = nullptr;
    double _seconds = 0;
    bool _hasCurrent = false;
    bool _hasNext = false;
};

std::unique_ptr<IVideoDecoder> Open(const std::string& path) {
    std::shared_ptr<const Ffmpeg> ffmpeg = Ffmpeg::Held();
    ffmpeg->av_log_set_level(AV_LOG_QUIET); // Faults reach our own log, as exceptions.
    return std::make_unique<FfmpegDecoder>(std::move(ffmpeg), path);
}

[[maybe_unused]] const auto installed = IVideoDecoder::Open = &Open;

} // namespace
} // namespace corvane
