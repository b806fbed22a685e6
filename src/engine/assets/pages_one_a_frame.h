#pragma once

#include "base/routine.h"
#include "engine/assets/asset_library.h"
#include "engine/graphics/texture.h"

#include <functional>
#include <vector>

namespace corvane {

// What a screen on its way waits on to have the pages read ahead for it (AssetLibrary::ReadScreenArtAhead) made into
// textures one a frame: no frame makes more than one, and the frame in which the wait ends makes none, so that the
// frame that makes the screen, the heaviest of its opening, finds them resident. While `meanwhile` holds (a transition
// coming up) it waits, and makes a page only once its bytes are there; after that it makes the next page left in each
// frame, waiting for its read if it must, and ends in the first frame that has none left.
class PagesOneAFrame final : public Wait {
public:
    PagesOneAFrame(Ref<AssetLibrary> library, std::vector<Ptr<Texture>> pages, std::function<bool()> meanwhile = {});

    bool KeepWaiting() override;
    // How many it has made so far.
    int Made() const { return _made; }

private:
    Ref<AssetLibrary> _library;
    std::vector<Ptr<Texture>> _pages; // Left to make, in the order they were read.
    std::function<bool()> _meanwhile;
    int _made = 0;
    int64_t _madeIn = -1; // The frame that made the last one.
};

} // namespace corvane
