#include "base/files.h"
#include "base/format.h"
#include "base/math/color.h"
#include "base/math/scalar.h"
#include "base/shared_library.h"
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/sound/sound_description.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>

extern "C" {
#include <libavformat/avformat.h>
}

// A short film made from a description: a sky that brightens, stars, and a light that rises to the middle, with one
// sound track for each voice-over. It becomes a plain file of the package, in place of the description.
//
//     size: [72, 128]
//     rate: 10          # pictures a second
//     length: 4         # seconds
//     sky: ["#070B1A", "#141B3C"]
//     glow: "#38D6FF"
//     tracks: [{voices: [...]}, {voices: [...]}]   # as a sound file is written

namespace corvane {
namespace {

constexpr std::string_view FilmSuffix = ".video.yaml";
constexpr int StarCount = 24;

struct Film {
    int Width = 72;
    int Height = 128;
    int Rate = 10;
    double Length = 4;
    Color SkyTop, SkyBottom, Glow;
    std::vector<std::vector<int16_t>> Tracks;
};

// The same picture for the same film and time, from a small hash of its own.
uint32_t Scatter(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352d;
    value ^= value >> 15;
    value *= 0x846ca68b;
    return value ^ value >> 16;
}

// RGB rows from the top down.
std::vector<uint8_t> Picture(const Film& film, int index) {
    const float progress = static_cast<float>(index) / std::max(1.0f, static_cast<float>(film.Length * film.Rate - 1));
    const float glowX = film.Width / 2.0f;
    const float glowY = Math::Lerp(film.Height * 1.1f, film.Height * 0.5f, Math::Clamp01(progress * 1.4f));
    const float glowRadius = film.Width * 0.3f;
    std::vector<uint8_t> rgb(static_cast<size_t>(film.Width) * film.Height * 3);
    for (int y = 0; y < film.Height; ++y) {
        const Color sky = Color::Lerp(film.SkyTop, film.SkyBottom, static_cast<float>(y) / film.Height);
        for (int x = 0; x < film.Width; ++x) {
            const float distance = std::hypot(x - glowX, y - glowY) / glowRadius;
            const float light = Math::Clamp01(1 - distance) * Math::Clamp01(progress * 2);
            Color pixel = Color::Lerp(sky, film.Glow, light * light);
            uint8_t* out = &rgb[(static_cast<size_t>(y) * film.Width + x) * 3];
            out[0] = static_cast<uint8_t>(Math::Clamp01(pixel.r) * 255);
            out[1] = static_cast<uint8_t>(Math::Clamp01(pixel.g) * 255);
            out[2] = static_cast<uint8_t>(Math::Clamp01(pixel.b) * 255);
        }
    }
    for (uint32_t star = 0; star < StarCount; ++star) {
        const uint32_t place = Scatter(star + 1);
        const size_t x = place % film.Width, y = (place >> 12) % film.Height;
        const bool twinkle = (Scatter(place + static_cast<uint32_t>(index / 3)) & 3) != 0;
        std::memset(&rgb[(y * film.Width + x) * 3], twinkle ? 0xEA : 0x8F, 3);
    }
    return rgb;
}

Film ReadFilm(const YamlNode& root, ContentErrors& errors) {
    root.AllowKeys({"size", "rate", "length", "sky", "glow", "tracks"}, errors);
    Film film;
    if (const YamlNode* size = root.Find("size")) {
        const std::vector<float> sides = size->AsNumbers(2);
        film.Width = static_cast<int>(sides[0]) / 2 * 2;
        film.Height = static_cast<int>(sides[1]) / 2 * 2;
        if (film.Width < 2 || film.Height < 2 || film.Width > 512 || film.Height > 512)
            throw ContentError(size->Where, "a film is from 2 to 512 pixels on each side");
    }
    film.Rate = static_cast<int>(root.NumberOr("rate", 10, 1, 30));
    film.Length = root.NumberOr("length", 4, 0.1, 30);
    const YamlNode* sky = root.Find("sky");
    const std::span<const YamlNode> skies = sky ? sky->AsList() : std::span<const YamlNode>();
    film.SkyTop = Color::Parse(skies.empty() ? "#070B1A" : skies.front().AsText());
    film.SkyBottom = Color::Parse(skies.size() < 2 ? "#141B3C" : skies[1].AsText());
    film.Glow = Color::Parse(root.Find("glow") ? root.Find("glow")->AsText() : "#38D6FF");

    const auto samples = static_cast<size_t>(film.Length * SynthSampleRate);
    if (const YamlNode* tracks = root.Find("tracks")) {
        for (const YamlNode& track : tracks->AsList()) {
            std::vector<int16_t> sound = Synthesise(ReadSoundDescription(track, errors));
            sound.resize(samples);
            film.Tracks.push_back(std::move(sound));
        }
    }
    return film;
}

// Each function by the type of its declaration: decltype takes no address, so nothing here links the libraries.
#define CORVANE_CALL(library, name) const decltype(&::name) name = library.Find<decltype(&::name)>(#name)

// The writer's functions, from libraries loaded while a film is written and let go after it. So the programs that
// link the compiler only to read content, the tests' and the bench's, map none of them, as the client maps none
// until it plays a video.
struct Writer {
    const SharedLibrary Util{"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR)};
    const SharedLibrary Codec{"libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR)};
    const SharedLibrary Format{"libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};

    CORVANE_CALL(Util, av_channel_layout_default);
    CORVANE_CALL(Util, av_dict_set);
    CORVANE_CALL(Util, av_dict_free);
    CORVANE_CALL(Codec, av_packet_alloc);
    CORVANE_CALL(Codec, av_new_packet);
    CORVANE_CALL(Codec, av_packet_free);
    CORVANE_CALL(Format, avformat_alloc_output_context2);
    CORVANE_CALL(Format, avformat_new_stream);
    CORVANE_CALL(Format, avio_open);
    CORVANE_CALL(Format, avformat_write_header);
    CORVANE_CALL(Format, av_interleaved_write_frame);
    CORVANE_CALL(Format, av_write_trailer);
    CORVANE_CALL(Format, avio_closep);
    CORVANE_CALL(Format, avformat_free_context);
};

#undef CORVANE_CALL

// Raw pictures and plain samples in a QuickTime file, which every reader takes and which is the same for the same film.
Bytes Encode(const Film& film, const SourceLine& where) {
    // A name that no one can foresee, made by us alone, so that a link planted in the shared folder is never written
    // through.
    std::string name = (std::filesystem::temp_directory_path() / "corvane-film-XXXXXX.mp4").string();
    const int made = mkstemps(name.data(), static_cast<int>(std::string_view(".mp4").size()));
    if (made < 0)
        throw ContentError(where, "the film's file cannot be made");
    close(made);
    const std::filesystem::path file = name;
    std::optional<Writer> loaded;
    try {
        loaded.emplace();
    } catch (const FileError& error) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw ContentError(where, "the film's file cannot be made: {}", error.what());
    }
    const Writer& av = *loaded;
    AVFormatContext* output = nullptr;
    if (av.avformat_alloc_output_context2(&output, nullptr, "mov", file.string().c_str()) < 0) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw ContentError(where, "the film's file cannot be made");
    }
    output->flags |= AVFMT_FLAG_BITEXACT;
    const auto addStream = [&](AVMediaType type, AVCodecID codec, int timeBase) {
        AVStream* stream = av.avformat_new_stream(output, nullptr);
        stream->time_base = {1, timeBase};
        stream->codecpar->codec_type = type;
        stream->codecpar->codec_id = codec;
        return stream->codecpar;
    };
    AVCodecParameters* video = addStream(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_RAWVIDEO, film.Rate);
    video->width = film.Width;
    video->height = film.Height;
    video->format = AV_PIX_FMT_RGB24;
    video->bits_per_coded_sample = 24;
    for (size_t track = 0; track < film.Tracks.size(); ++track) {
        AVCodecParameters* audio = addStream(AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_PCM_S16LE, SynthSampleRate);
        audio->sample_rate = SynthSampleRate;
        av.av_channel_layout_default(&audio->ch_layout, 1);
    }

    bool written = av.avio_open(&output->pb, file.string().c_str(), AVIO_FLAG_WRITE) >= 0;
    AVDictionary* options = nullptr;
    av.av_dict_set(&options, "fflags", "+bitexact", 0);
    written = written && av.avformat_write_header(output, &options) >= 0;
    av.av_dict_free(&options);
    const auto write = [&](int stream, int64_t pts, int64_t duration, std::span<const uint8_t> data) {
        AVPacket* packet = av.av_packet_alloc();
        av.av_new_packet(packet, static_cast<int>(data.size()));
        std::memcpy(packet->data, data.data(), data.size());
        packet->stream_index = stream;
        packet->pts = packet->dts = pts;
        packet->duration = duration;
        packet->flags = AV_PKT_FLAG_KEY;
        written = written && av.av_interleaved_write_frame(output, packet) >= 0;
        av.av_packet_free(&packet);
    };
    const int pictures = static_cast<int>(std::lround(film.Length * film.Rate));
    const int samplesPerPicture = SynthSampleRate / film.Rate;
    for (int index = 0; index < pictures && written; ++index) {
        write(0, index, 1, Picture(film, index));
        for (size_t track = 0; track < film.Tracks.size(); ++track) {
            const auto& sound = film.Tracks[track];
            const size_t start = std::min(sound.size(), static_cast<size_t>(index) * samplesPerPicture);
            const size_t count = std::min(sound.size() - start, static_cast<size_t>(samplesPerPicture));
            const auto* bytes = reinterpret_cast<const uint8_t*>(sound.data() + start);
            write(static_cast<int>(track) + 1, static_cast<int64_t>(start), static_cast<int64_t>(count),
                  {bytes, count * sizeof(int16_t)});
        }
    }
    written = written && av.av_write_trailer(output) >= 0;
    av.avio_closep(&output->pb);
    av.avformat_free_context(output);

    std::optional<Bytes> bytes = written ? std::optional(Files::Read(file)) : std::nullopt;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!bytes)
        throw ContentError(where, "the film could not be written");
    return std::move(*bytes);
}

class FilmImporter final : public ContentImporter {
public:
    FilmImporter() : ContentImporter(FilmSuffix) {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        if (!source.Yaml)
            return;
        const std::string name = source.Relative.substr(0, source.Relative.size() - FilmSuffix.size()) + ".mp4";
        const SourceLine where = source.Yaml->Where;
        build.Errors.Try(where, [&] { build.AddFile(name, Encode(ReadFilm(*source.Yaml, build.Errors), where)); });
    }
};

const RegisteredContentStep<FilmImporter> registered;

} // namespace
} // namespace corvane
