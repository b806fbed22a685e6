#pragma once

#include "engine/assets/asset_bundle.h"
#include "engine/assets/screen_art.h"
#include "engine/graphics/texture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

// The shared pages of the bundles that stay open all game, and the textures of their own: a battle's ships, stages and
// backgrounds, the kits. Unlike a screen's pages (see ScreenArt) they are no screen's, and they go with the scenes.
//
// Once a new scene has loaded, each of them is read again in the loading frames that remain if the scene's loading
// reached it or the same scene drew it on an earlier visit. Once its first frames of play have passed, a scene lets go
// of every page that it neither reached, nor drew before, nor drew since its play began, with the display's copy; the
// next scene that wants it reads it again. A scene visited before lets go of the scene before's pages that it does not
// want before it reads its own, so that a change of scene holds the art of both only for what its screens read as
// they open. A battle's first visit lets go too (see SceneManager), so its loading must
// reach what its play draws by an id from a config (a stage's sky is read with the stage's backgrounds). The loading
// screen's art is no part of what a scene reaches or draws: it goes once the loading screen has (LetGoOfLoadingScreen),
// and is read again as the next loading screen is made. The screens' pages that a scene drew while no screen held them
// are read again with its shared ones as it loads next time, for screens whose templates reach their art only through
// the code that fills them; ScreenArt lets go of them. A screen's page that a screen held is its screen's to read as it
// is asked for: read with the scene, it would stay decoded, and drawn by nothing, under whatever screen the scene opens
// first (the lobby's own screens' pages under the debriefing).
class SharedArt final : public Object {
public:
    // The screens' holds: a shared page that an open screen's template reaches is let go of by none of the steps below,
    // since the screen draws it whenever it shows that part, which a frame of the scene's settling need not have drawn.
    void ShownBy(Ref<ScreenArt> screens) { _screens = std::move(screens); }
    // Every page that a bundle has read, the screens' among them. A page is let go of only while its bundle is open.
    void Noted(const Ptr<Texture>& page, Ref<AssetBundle> bundle);

    // As a scene ends: the pages that were drawn since it began to load are kept with its name, for its next visits,
    // but for the screens' pages that a screen held in it.
    void EndScene(const std::string& scene, const ScreenArt& screens);
    // As a scene has loaded, gives the pages that it wants (see above) and that are not resident, to be read again
    // before it plays; and, with letGo, once its first frames of play have drawn, lets go of every other one. Without
    // withDrawnBefore, what it drew on earlier visits is no part of what it wants: a battle's loading reaches all that
    // its play draws, and the battles of one mode fly stages of skies of their own, so that the sky of one stage would
    // otherwise stay through every later battle of the mode.
    std::vector<Ptr<Texture>> Settle(const std::string& scene, const std::vector<Ptr<Texture>>& reached, bool letGo,
                                     bool withDrawnBefore = true);
    // As the scene before has gone and the next one has yet to load: of a scene visited before, lets go of every page
    // that it neither drew nor reached on its visits so far, but those kept (the loading screen's, which stands over
    // the loading), so that the display holds the art of the scene that went only until its scene has gone. What the
    // scene wants and has gone by then is read again as it settles.
    void LetGoBefore(const std::string& scene, const std::vector<Ptr<Texture>>& kept);
    // As the loading screen has gone: lets go of those of its pages that the scene neither reached, nor drew on its
    // visits so far, nor has drawn since the loading screen went. The loading screen holds them, and nothing else is
    // to: kept until the scene's play began, they lay on the display beside the scene's art and the art of the scene
    // before (a battle's highest moment), and through the whole of a first visit that lets go of nothing.
    void LetGoOfLoadingScreen(const std::string& scene, const std::vector<Ptr<Texture>>& pages,
                              const std::vector<Ptr<Texture>>& reached);
    // Adds to what the scene of this name reaches, beyond what its loading asked for (see Settle): what its scene's
    // files refer to as it ends. Unless whole (a part of it, such as a sub-scene, was never read), what it reaches is
    // not known, and LetGoBefore lets go of nothing for it.
    void NoteReached(const std::string& scene, const std::vector<Ptr<Texture>>& pages, bool whole = true);
    // What the loading screen reaches, as it is made: its pages are read then, and are no scene's, though the scene's
    // loading asks for the loading screen.
    void NoteLoadingScreen(const std::vector<uint32_t>& reach);
    // The ids that a scene's loading asked for, less the loading screen's.
    std::vector<uint32_t> WithoutLoadingScreen(std::vector<uint32_t> asked) const;
    // The ids that the loading screens made so far reach.
    std::vector<uint32_t> LoadingScreen() const { return {_loadingScreen.begin(), _loadingScreen.end()}; }

    // Whether a scene of this name has ended before.
    bool Visited(const std::string& scene) const { return _drawnIn.contains(scene); }
    // The pages that the scene of this name drew on its visits so far.
    std::vector<Ptr<Texture>> DrawnIn(const std::string& scene) const;
    // The shared ones that still live.
    std::vector<Ptr<Texture>> Pages() const;
    // Every page that a bundle has read and that still lives, the screens' among them.
    std::vector<Ptr<Texture>> AllPages() const;

private:
    struct Entry {
        Ref<Texture> Page;
        Ref<AssetBundle> Bundle;
    };

    bool MayLetGo(const Entry& entry, const Texture& page) const;

    std::vector<Entry> _entries;
    Ref<ScreenArt> _screens;
    std::unordered_set<uint32_t> _loadingScreen;
    std::unordered_map<std::string, std::vector<Ref<Texture>>> _drawnIn; // By the scene's name.
    // What it reached, by the scene's name: by their paths, since a page that nothing held in between is read anew.
    std::unordered_map<std::string, std::unordered_set<std::string>> _reachedIn;
    std::unordered_set<std::string> _reachUnknown; // The scenes left before all of their files were read.
};

} // namespace corvane
