// Gives the engine its video decoder. Linking this file is all that it takes.

#include "base/error.h"
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace corvane {
namespace {

constexpr int SoundRate = 44100;
constexpr int SoundChannels = 2;
// The sound is held whole, so a video's length is bounded.
constexpr int MaxSeconds = 15 * 60;
constexpr int BytesPerPixel = 4;

template <class T, void (*Free)(T**)>
struct Freer {
    void operator()(T* value) const { Free(&value); }
};
template <class T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;
using Frame = Owned<AVFrame, av_frame_free>;

int Checked(int result) {
    if (result >= 0)
        return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof(reason));
    throw FileError(reason);
}

// The decoded frames of one stream of a file, in order.
class StreamReader {
public:
    StreamReader(const std::string& path, AVMediaType type, int number) {
        AVFormatContext* file = nullptr;
        // With the prefix, no path can name another protocol, and the file can refer only to local ones.
        Checked(avformat_open_input(&file, ("file:" + path).c_str(), nullptr, nullptr));
        _file.reset(file);
        Checked(avformat_find_stream_info(file, nullptr));

        const std::vector<AVStream*> streams = StreamsOf(type);
        if (number >= std::ssize(streams))
            throw FormatError("a stream is missing");
        _stream = streams[static_cast<size_t>(number)];
        const AVCodec* codec = avcodec_find_decoder(_stream->codecpar->codec_id);
        if (!codec)
            throw FormatError("its codec is unknown");
        _codec.reset(avcodec_alloc_context3(codec));
        Checked(avcodec_parameters_to_context(_codec.get(), _stream->codecpar));
        Checked(avcodec_open2(_codec.get(), codec, nullptr));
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
            const int result = avcodec_receive_frame(_codec.get(), &frame);
            if (result == AVERROR_EOF)
                return false;
            if (result != AVERROR(EAGAIN))
                return Checked(result) >= 0;
            Feed();
        }
    }

    // To the last key frame at or before the time.
    void Seek(double seconds) {
        Checked(av_seek_frame(_file.get(), _stream->index,
                              Start() + TruncateToLong(seconds / av_q2d(_stream->time_base)), AVSEEK_FLAG_BACKWARD));
        avcodec_flush_buffers(_codec.get());
    }

private:
    int64_t Start() const { return _stream->start_time == AV_NOPTS_VALUE ? 0 : _stream->start_time; }

    void Feed() {
        av_packet_unref(_packet.get());
        const int result = av_read_frame(_file.get(), _packet.get());
        if (result == AVERROR_EOF)
            Checked(avcodec_send_packet(_codec.get(), nullptr));
        else if (Checked(result) >= 0 && _packet->stream_index == _stream->index)
            Checked(avcodec_send_packet(_codec.get(), _packet.get()));
    }

    Owned<AVFormatContext, avformat_close_input> _file;
    Owned<AVCodecContext, avcodec_free_context> _codec;
    Owned<AVPacket, av_packet_free> _packet{av_packet_alloc()};
    AVStream* _stream = nullptr;
};

class FfmpegDecoder : public IVideoDecoder {
public:
    explicit FfmpegDecoder(const std::string& path) : _path(path), _pictures(path, AVMEDIA_TYPE_VIDEO, 0) {
        if (Length() <= 0 || Length() > MaxSeconds)
            throw FormatError("its length is unknown or too great");
        _hasNext = _pictures.Read(*_next);
        if (!_hasNext)
            throw FormatError("it has no pictures");
    }

    ~FfmpegDecoder() override { sws_freeContext(_scaler); }

    double Length() const override { return _pictures.Length(); }
    int AudioTrackCount() const override { return static_cast<int>(_pictures.StreamsOf(AVMEDIA_TYPE_AUDIO).size()); }

    Ptr<AudioClip> DecodeAudio(int track) override {
        const Ptr<AudioClip> clip = Make<AudioClip>();
        clip->SampleRate = SoundRate;
        clip->Channels = SoundChannels;

        StreamReader reader(_path, AVMEDIA_TYPE_AUDIO, track);
        const Owned<SwrContext, swr_free> resampler(swr_alloc());
        const Frame decoded(av_frame_alloc());
        const Frame converted(av_frame_alloc());
        while (clip->Length() < MaxSeconds && reader.Read(*decoded)) {
            if (decoded->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                av_channel_layout_default(&decoded->ch_layout, decoded->ch_layout.nb_channels);
            av_frame_unref(converted.get());
            av_channel_layout_default(&converted->ch_layout, SoundChannels);
            converted->sample_rate = SoundRate;
            converted->format = AV_SAMPLE_FMT_S16;
            Checked(swr_convert_frame(resampler.get(), converted.get(), decoded.get()));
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
        const double scale =
            std::min(static_cast<double>(size.x) / _current->width, static_cast<double>(size.y) / _current->height);
        const int width = Math::Clamp(RoundToInt(_current->width * scale), 1, size.x);
        const int height = Math::Clamp(RoundToInt(_current->height * scale), 1, size.y);
        if (_fitted->width != width || _fitted->height != height) {
            av_frame_unref(_fitted.get());
            _fitted->width = width;
            _fitted->height = height;
            _fitted->format = AV_PIX_FMT_RGBA;
            Checked(av_frame_get_buffer(_fitted.get(), 0));
        }
        _scaler = sws_getCachedContext(_scaler, _current->width, _current->height,
                                       static_cast<AVPixelFormat>(_current->format), width, height, AV_PIX_FMT_RGBA,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!_scaler)
            throw FormatError("its pictures cannot be converted");
        Checked(sws_scale(_scaler, _current->data, _current->linesize, 0, _current->height, _fitted->data,
                          _fitted->linesize));
        return *_fitted;
    }

    std::string _path;
    StreamReader _pictures;
    Frame _current{av_frame_alloc()};
    Frame _next{av_frame_alloc()};
    Frame _fitted{av_frame_alloc()};
    SwsContext* _scaler = nullptr;
    double _seconds = 0;
    bool _hasCurrent = false;
    bool _hasNext = false;
};

std::unique_ptr<IVideoDecoder> Open(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET); // Faults reach our own log, as exceptions.
    return std::make_unique<FfmpegDecoder>(path);
}

[[maybe_unused]] const auto installed = IVideoDecoder::Open = &Open;

} // namespace
} // namespace corvane
