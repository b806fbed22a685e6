/*
 * Takes the draw list of each pass, counts its calls and keeps an entry per texture with the bytes
 * that a display's copy would take. Draw and EndFrame both go through Upload, which makes or
 * renews those entries, and UploadedBytes drops the stale ones. The calls and the description of a
 * frame gather over its passes until EndFrame closes it. Measuring, when switched on, fills a
 * table by texture path that Minification and DrawnSprites read, so both need frames drawn
 * beforehand.
 */
#include "recording_device.h"

#include "base/log.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_library.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// What a display holds for the texture: its pixels, a third more for mipmaps, and a depth buffer for a target.
int64_t BytesOnTheDisplay(const Texture& texture) {
    // Widened before the multiplication, so that a large texture does not overflow an int. A 1024
    // x 1024 target with depth comes to 8 MB, a trilinear texture of that size with 4 bytes a
    // pixel to about 5.3 MB.
    const int64_t pixels = static_cast<int64_t>(texture.Width()) * texture.Height();
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture))
        return pixels * (target->HasDepth() ? 8 : 4);
    const int64_t bytes = pixels * texture.BytesPerPixel();
    return texture.Filter == FilterMode::Trilinear ? bytes * 4 / 3 : bytes;
}

// Squares of this many texels a side.
constexpr int DrawnSquare = 16;

std::string TextureName(const Texture* texture) {
    if (!texture)
        return "none";
    if (texture == Texture::White().Get())
        return "white";
    if (!texture->Path().empty())
        return texture->Path();
    return fmt::format("made {} x {}", texture->Width(), texture->Height());
}

// What of the state parts two batches, by the names of DrawState's fields.
std::string StateChange(const DrawState& before, const DrawState& after) {
    // An empty result means that none of the compared fields differs, and DescribeBatches then
    // looks for another cause.
    std::vector<std::string> changes;
    const auto note = [&](bool differs, std::string what) {
        if (differs)
            changes.push_back(std::move(what));
    };
    note(before.Program != after.Program, "shader");
    note(before.Keywords != after.Keywords, "keywords");
    note(before.Pass != after.Pass, "pass");
    note(before.Blend != after.Blend, "blend");
    note(before.Cull != after.Cull, "cull");
    note(before.DepthTest != after.DepthTest || before.DepthWrite != after.DepthWrite, "depth");
    note(before.Stencil != after.Stencil || before.StencilLevel != after.StencilLevel, "stencil");
    note(before.Clip != after.Clip, "clip");
    return fmt::format("{}", fmt::join(changes, ", "));
}

} // namespace

std::string DescribeBatches(const RenderPass& pass, const DrawList& list) {
    std::string text = fmt::format("  pass into {} ({} calls)\n", TextureName(pass.Target), list.Batches().size());
    const Batch* before = nullptr;
    for (const Batch& batch : list.Batches()) {
        // Causes are tried in order: state, shader values, textures. The last is not tested for
        // but is what remains, and its wording depends on whether the batch before was full.
        std::string why = "first";
        if (before) {
            why = StateChange(before->State, batch.State);
            if (why.empty() && !std::ranges::equal(list.UniformsOf(*before), list.UniformsOf(batch)))
                why = "shader values";
            if (why.empty())
                why = before->TextureCount == Batch::MaxTextures ? "textures, eight already" : "textures, large";
        }
        std::vector<std::string> textures;
        for (int i = 0; i < batch.TextureCount; ++i)
            textures.push_back(TextureName(batch.Textures[static_cast<size_t>(i)]));
        const DrawState& state = batch.State;
        text += fmt::format("    {} triangles, {} {}{}{}, after: {}; {}\n", batch.IndexCount / 3,
                            state.Program ? state.Program->Name : "no shader", ToString(state.Blend),
                            state.Stencil != StencilUse::Ignore ? fmt::format(" stencil {}", state.StencilLevel) : "",
                            state.Clip ? " clipped" : "", why, fmt::join(textures, ", "));
        before = &batch;
    }
    return text;
}

// Only the presence of each variable counts, so a value of 0 switches it on as well. Both are read
// once, here.
RecordingRenderDevice::RecordingRenderDevice()
    : _describing(std::getenv("CORVANE_BENCH_BATCHES") != nullptr),
      _measuring(std::getenv("CORVANE_BENCH_SCALES") != nullptr) {}

// Marks the squares that the triangle's bounding box touches, so a slanted triangle also marks
// some beside it. The corners are in texels. The grid is sized on the first mark, rounding up: 100
// texels across give (100 + 15) / 16 = 7 columns.
void RecordingRenderDevice::MarkDrawn(Scale& scale, Vector2Int size, std::array<Vector2, 3> corners) {
    if (scale.Drawn.empty()) {
        scale.Columns = (size.x + DrawnSquare - 1) / DrawnSquare;
        scale.Drawn.resize(static_cast<size_t>(scale.Columns) * ((size.y + DrawnSquare - 1) / DrawnSquare));
    }
    const int rows = static_cast<int>(scale.Drawn.size()) / std::max(scale.Columns, 1);
    // Coordinates beyond the texture's edges land in its edge squares, which keeps the index below
    // within the grid.
    const auto square = [](float texel, int squares) {
        return std::clamp(static_cast<int>(std::floor(texel / DrawnSquare)), 0, squares - 1);
    };
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x});
    const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y});
    // The far edge is exclusive: a triangle from 16 to 32 ends just below 32 and marks square 1
    // alone, not square 2. Where both edges coincide, nextafter returns the same value and one
    // square is still marked.
    for (int row = square(bottom, rows); row <= square(std::nextafter(top, bottom), rows); ++row)
        for (int column = square(left, scale.Columns); column <= square(std::nextafter(right, left), scale.Columns);
             ++column)
            scale.Drawn[static_cast<size_t>(row * scale.Columns + column)] = true;
}

void RecordingRenderDevice::Draw(const RenderPass& pass, const DrawList& list) {
    // Target, fog and pictures may be null, for which Upload returns at once.
    Upload(pass.Target);
    Upload(pass.Surroundings.FogColors);
    for (const Batch& batch : list.Batches()) {
        for (int i = 0; i < batch.TextureCount; ++i)
            Upload(batch.Textures[static_cast<size_t>(i)]);
        for (const UniformValue& uniform : list.UniformsOf(batch))
            Upload(uniform.Picture);
        if (_measuring)
            Measure(pass, list, batch);
        ++_calls;
    }
    if (_describing)
        _frame += DescribeBatches(pass, list);
}

void RecordingRenderDevice::EndFrame(const RenderTexture& screen) {
    Upload(&screen);
    // The comparison is strict, so the first of equally busy frames is kept. The most starts at
    // -1, so that even a frame without calls is recorded.
    if (_describing && _calls > _mostCalls) {
        _mostCalls = _calls;
        _busiestFrame = fmt::format("{} draw calls:\n{}", _calls, _frame);
    }
    // Cleared whether or not the frame was kept. The frame number goes up last, so that an upload,
    // the screen's included, is noted under the frame in progress, counted from 0.
    _frame.clear();
    _lastFrameCalls = std::exchange(_calls, 0);
    ++_framesEnded;
}

int64_t RecordingRenderDevice::UploadedBytes() {
    // As the display drops its copies: a copy of a texture let go of since is gone, resident again or not.
    std::erase_if(_copies, [](const auto& entry) {
        const Copy& copy = entry.second;
        return !copy.Original || !copy.Original->IsResident() || copy.Generation != copy.Original->Generation();
    });
    int64_t bytes = 0;
    for (const auto& [texture, copy] : _copies)
        bytes += copy.Bytes;
    return bytes;
}

std::string RecordingRenderDevice::Largest(size_t count, const std::function<std::string(const Texture&)>& label) {
    // Called for its pruning: the keys are raw pointers that are dereferenced below, so the
    // entries of dead textures must go first.
    UploadedBytes();
    std::vector<std::pair<int64_t, std::string>> copies;
    for (const auto& [texture, copy] : _copies) {
        const std::string said = label ? label(*texture) : std::string();
        copies.emplace_back(copy.Bytes, fmt::format("{} x {} {}{}{}", texture->Width(), texture->Height(),
                                                    texture->Path().empty() ? "made" : texture->Path(),
                                                    said.empty() ? "" : " ", said));
    }
    std::ranges::sort(copies, std::greater{});
    std::string text;
    for (size_t i = 0; i < std::min(count, copies.size()); ++i)
        text += fmt::format("  {:.1f} MB {}\n", static_cast<double>(copies[i].first) / (1 << 20), copies[i].second);
    return text;
}

// Compares each triangle's area on the target with its area on the texture. The whole triangle
// counts, including what lies outside the viewport or is covered later.
void RecordingRenderDevice::Measure(const RenderPass& pass, const DrawList& list, const Batch& batch) {
    // With no target the size is 1 by 1, so a triangle within such a viewport covers half a pixel
    // at most and is dropped by the area test below.
    const Vector2 target = pass.Target ? pass.Target->Size().ToVector2() : Vector2(1, 1);
    const Vector2 viewport(pass.Viewport.width * target.x, pass.Viewport.height * target.y);
    const Matrix4 toClip = list.GetView().Projection * list.GetView().WorldToView;
    // After the division by w, x of -1, 0 and 1 becomes 0, half and all of the viewport's width.
    // The viewport's offset is left out, since only areas are taken from these points.
    const auto toPixels = [&](const BatchVertex& vertex) {
        const Vector4 clip = toClip * Vector4(vertex.Position.x, vertex.Position.y, vertex.Position.z, 1);
        return Vector2((clip.x / clip.w * 0.5f + 0.5f) * viewport.x, (clip.y / clip.w * 0.5f + 0.5f) * viewport.y);
    };
    const auto area = [](Vector2 a, Vector2 b, Vector2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    const std::span<const BatchVertex> vertices = list.Vertices();
    const std::span<const uint32_t> indices = list.Indices().subspan(batch.FirstIndex, batch.IndexCount);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const BatchVertex& first = vertices[indices[i]];
        // The low ReadingShift bits of Source give the slot, and the first corner's stands for the
        // whole triangle. A slot past the batch's textures, or a texture without a path, is not
        // measured.
        const auto slot = static_cast<size_t>(first.Source & ((1 << BatchVertex::ReadingShift) - 1));
        if (slot >= static_cast<size_t>(batch.TextureCount) || !batch.Textures[slot] ||
            batch.Textures[slot]->Path().empty())
            continue;
        const Texture& texture = *batch.Textures[slot];
        const Vector2 texels = texture.Size().ToVector2();
        const BatchVertex* corners[] = {&first, &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        const float pixelArea = area(toPixels(*corners[0]), toPixels(*corners[1]), toPixels(*corners[2]));
        const auto texel = [&](const BatchVertex* vertex) {
            return Vector2(vertex->Uv.x * texels.x, vertex->Uv.y * texels.y);
        };
        const float texelArea = area(texel(corners[0]), texel(corners[1]), texel(corners[2]));
        // Keeps the division below away from tiny divisors, and leaves out triangles that read a
        // single point of the texture, which have no texel area.
        if (pixelArea < 1 || texelArea < 1)
            continue;
        Scale& scale = _scales[texture.Path()];
        MarkDrawn(scale, texture.Size(), {texel(corners[0]), texel(corners[1]), texel(corners[2])});
        // The root turns a ratio of areas into one along a side: 200 x 200 texels on 100 x 100
        // pixels give 4, hence 2 texels to a pixel, which counts as shrunk.
        const float texelsPerPixel = std::sqrt(texelArea / pixelArea);
        scale.Pixels += pixelArea;
        scale.ShrunkPixels += texelsPerPixel > 1.5f ? pixelArea : 0;
        scale.MostTexelsPerPixel = std::max(scale.MostTexelsPerPixel, texelsPerPixel);
    }
}

std::string RecordingRenderDevice::Minification() const {
    if (!_measuring)
        return "  not measured: CORVANE_BENCH_SCALES=1 measures it\n";
    // Copied to be sorted, as the table has no order of its own. Measure makes an entry only for a
    // triangle of at least one pixel, so the division by Pixels below never meets a zero.
    std::vector<std::pair<std::string, Scale>> textures(_scales.begin(), _scales.end());
    std::ranges::sort(textures, {}, [](const auto& entry) { return entry.first; });
    std::string text;
    for (const auto& [path, scale] : textures)
        text += fmt::format("  {:.1f} % shrunk, at most {:.2f} texels a pixel, {:.0f} % of its area drawn from: {}\n",
                            100 * scale.ShrunkPixels / scale.Pixels, scale.MostTexelsPerPixel,
                            100.0 * static_cast<double>(std::ranges::count(scale.Drawn, true)) /
                                static_cast<double>(std::max<size_t>(scale.Drawn.size(), 1)),
                            path);
    return text;
}

std::string RecordingRenderDevice::DrawnSprites() const {
    if (!_measuring)
        return "  not measured: CORVANE_BENCH_SCALES=1 measures it\n";
    struct Page {
        int64_t DrawnBytes = 0;
        int64_t IdleBytes = 0;
        std::vector<std::string> Idle;
    };
    std::map<std::string, Page> pages;
    for (const Ptr<AssetBundle>& bundle : AssetLibrary::Current().Bundles()) {
        if (!bundle || !bundle->IsOpen())
            continue;
        for (const std::string& name : bundle->AssetNames()) {
            if (!name.ends_with(".svg"))
                continue;
            const Ptr<Sprite> sprite = bundle->Load<Sprite>(name);
            if (!sprite || !sprite->Atlas)
                continue;
            const auto found = _scales.find(sprite->Atlas->Path());
            // A page without an entry had no triangle measured, and is left out of the note rather
            // than listed as idle.
            if (found == _scales.end())
                continue;
            const Scale& scale = found->second;
            const int rows = static_cast<int>(scale.Drawn.size()) / std::max(scale.Columns, 1);
            bool drawn = false;
            const Rect region = sprite->Region;
            // Stops at the first marked square under the sprite. The minus one keeps to its last
            // texel: x 16 with width 16 ends at 31, so column 1 alone is looked at. A square
            // shared with a neighbour counts for both, so a sprite can pass as drawn through the
            // one beside it.
            for (int row = std::max(0, static_cast<int>(region.y) / DrawnSquare);
                 !drawn && row <= std::min(rows - 1, static_cast<int>(region.y + region.height - 1) / DrawnSquare);
                 ++row)
                for (int column = std::max(0, static_cast<int>(region.x) / DrawnSquare);
                     !drawn &&
                     column <= std::min(scale.Columns - 1, static_cast<int>(region.x + region.width - 1) / DrawnSquare);
                     ++column)
                    drawn = scale.Drawn[static_cast<size_t>(row * scale.Columns + column)];
            Page& page = pages[sprite->Atlas->Path()];
            const auto bytes = static_cast<int64_t>(region.width * region.height * 4);
            (drawn ? page.DrawnBytes : page.IdleBytes) += bytes;
            // Without a slash, rfind gives npos, and adding one wraps to 0, which keeps the whole
            // name.
            if (!drawn)
                page.Idle.push_back(name.substr(name.rfind('/') + 1));
        }
    }
    std::string text;
    for (const auto& [path, page] : pages) {
        text += fmt::format("  {}: {:.1f} MB of sprites drawn from, {:.1f} MB not:", path,
                            static_cast<double>(page.DrawnBytes) / (1 << 20),
                            static_cast<double>(page.IdleBytes) / (1 << 20));
        for (const std::string& name : page.Idle)
            text += " " + name;
        text += "\n";
    }
    return text;
}

void RecordingRenderDevice::Upload(const Texture* texture, bool inFrame) {
    if (!texture)
        return;
    // A texture met for the first time gets an empty entry here, whose null Original fails the
    // test below. An entry whose size and generation still match is current, and rows changed
    // since then add no bytes.
    Copy& copy = _copies[texture];
    if (copy.Original && copy.Bytes == BytesOnTheDisplay(*texture) && copy.Generation == texture->Generation()) {
        texture->TakeChangedRows();
        return;
    }
    if (!texture->IsResident()) {
        Log::Warning("[Assets] '{0}' is drawn after it was let go of, and is read again in this frame",
                     texture->Path());
        texture->MakeResident();
        _readInFrames.push_back(texture->Path());
    }
    // Filled after MakeResident, so that it holds the generation that the texture has by now.
    copy = {.Original = texture, .Generation = texture->Generation(), .Bytes = BytesOnTheDisplay(*texture)};
    // The screen's own targets are drawn into, not uploaded.
    if (inFrame && !dynamic_cast<const RenderTexture*>(texture))
        _uploadedInFrames.push_back(fmt::format("{} ({:.0f} kB) in frame {}", texture->Path(),
                                                static_cast<double>(copy.Bytes) / 1024, _framesEnded));
    texture->TakeChangedRows();
    texture->ReleaseUploadedPixels();
}

} // namespace corvane
