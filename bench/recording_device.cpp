#include "recording_device.h"

#include "engine/graphics/texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// What a display holds for the texture: its pixels, a third more for mipmaps, and a depth buffer for a target.
int64_t BytesOnTheDisplay(const Texture& texture) {
    const int64_t pixels = static_cast<int64_t>(texture.Width()) * texture.Height();
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture))
        return pixels * (target->HasDepth() ? 8 : 4);
    const int64_t bytes = pixels * texture.BytesPerPixel();
    return texture.Filter == FilterMode::Trilinear ? bytes * 4 / 3 : bytes;
}

} // namespace

void RecordingRenderDevice::Draw(const RenderPass& pass, const DrawList& list) {
    Upload(pass.Target);
    Upload(pass.Surroundings.FogColors);
    for (const Batch& batch : list.Batches()) {
        for (int i = 0; i < batch.TextureCount; ++i)
            Upload(batch.Textures[static_cast<size_t>(i)]);
        for (const UniformValue& uniform : list.UniformsOf(batch))
            Upload(uniform.Picture);
        ++_calls;
    }
    _vertices += static_cast<int64_t>(list.Vertices().size());
}

void RecordingRenderDevice::EndFrame(const RenderTexture& screen) {
    Upload(&screen);
    _lastFrameCalls = std::exchange(_calls, 0);
    _lastFrameVertices = std::exchange(_vertices, 0);
}

int64_t RecordingRenderDevice::UploadedBytes() {
    std::erase_if(_copies, [](const auto& entry) { return !entry.second.Original; });
    int64_t bytes = 0;
    for (const auto& [texture, copy] : _copies)
        bytes += copy.Bytes;
    return bytes;
}

std::string RecordingRenderDevice::Largest(size_t count) {
    UploadedBytes();
    std::vector<std::pair<int64_t, std::string>> copies;
    for (const auto& [texture, copy] : _copies)
        copies.emplace_back(copy.Bytes, fmt::format("{} x {} {}", texture->Width(), texture->Height(),
                                                    texture->Path().empty() ? "made" : texture->Path()));
    std::ranges::sort(copies, std::greater{});
    std::string text;
    for (size_t i = 0; i < std::min(count, copies.size()); ++i)
        text += fmt::format("  {:.1f} MB {}\n", static_cast<double>(copies[i].first) / (1 << 20), copies[i].second);
    return text;
}

void RecordingRenderDevice::Upload(const Texture* texture) {
    if (!texture)
        return;
    Copy& copy = _copies[texture];
    if (copy.Original && copy.Bytes == BytesOnTheDisplay(*texture)) {
        texture->TakeChangedRows();
        return;
    }
    copy = {.Original = texture, .Bytes = BytesOnTheDisplay(*texture)};
    texture->TakeChangedRows();
    texture->ReleaseUploadedPixels();
}

} // namespace corvane
