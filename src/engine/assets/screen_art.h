#pragma once

#include "engine/assets/asset_bundle.h"
#include "engine/graphics/texture.h"

#include <vector>

namespace corvane {

class SharedArt;

// The pages of screens' own art (Texture::LoadedWithScreens), with a count of the open screens that hold each.
//
// A screen holds the pages that its template reaches from the moment it is asked for until it has closed. A page that
// no screen holds stays on the display while all the pages so kept take no more than KeptBytes, so that a screen
// opened again soon after finds its art there and reads nothing; past that the one let go of longest ago goes first,
// and one larger than KeptBytes alone goes as its last screen closes. The room is small: a screen's pages are read
// ahead on threads over its transition and made one a frame, so that a page read again costs an opening no frame of
// reading, only its making, while a page kept is display memory that the lobby holds for nothing meanwhile. It shrinks
// while the screens' other pages on the display are large: those kept take no more than ShownBytes together with the
// rest (those held, those read ahead for a screen on its way, those drawn with no screen holding them), so that a large
// screen (the dice board's page is 12.8 MB) keeps little or nothing beneath it that it does not draw. And the display
// holds more than screens' pages: the scene's shared pages, the loading screen's, the ui kit's. Those kept take no more
// than DisplayedBytes together with every resident page that a bundle has read (see CountBeside), so that the
// display's whole copy stays within what keeps the client under its memory budget wherever the player rests.
// A change of scene lets go of every page that no screen holds, so that a battle keeps only what it draws. A page that
// has been let go of is read from its bundle again when a screen that holds it is asked for, or, should anything draw
// it unheld, by the display before it draws it.
// A screen holds the shared pages that its template reaches too (the kit's), which are no part of the room: it neither
// keeps nor counts them, and the scene lets go of them (see SharedArt), but never while a screen holds them, since an
// open screen may show a part that drew none of them yet.
//
// A cache by bytes rather than a bare count, since the lobby opens and closes the same few screens over and over: each
// reopening would otherwise read and upload its pages again.
class ScreenArt final : public Object {
public:
    int64_t KeptBytes = int64_t{12} << 20;
    int64_t ShownBytes = int64_t{20} << 20;
    int64_t DisplayedBytes = int64_t{46} << 20;

    // Holds its pages for as long as it lives.
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept = default;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { Release(); }

        const std::vector<Ptr<Texture>>& Pages() const { return _pages; }
        void Release();
        // Lets go of those of these pages that it holds, as Release would, and goes on holding the rest.
        void LetGoOf(const std::vector<Ptr<Texture>>& pages);

    private:
        friend class ScreenArt;
        Hold(Ref<ScreenArt> art, std::vector<Ptr<Texture>> pages) : _art(std::move(art)), _pages(std::move(pages)) {}

        Ref<ScreenArt> _art;
        std::vector<Ptr<Texture>> _pages;
    };

    // Reads the pages that are not resident, and holds them all.
    Hold Take(std::vector<Ptr<Texture>> pages);
    // The pages of a screen on its way, read ahead before it takes them: the kept pages that no longer fit beside them
    // go before they are made, but none of these, which the screen is to take.
    void MakeRoomFor(const std::vector<Ptr<Texture>>& coming);
    // Every page that a bundle has read, so that a change of scene can let go of those never held. A page is let go of
    // only while its bundle is open, since it is read from there again.
    void Noted(const Ptr<Texture>& page, Ref<AssetBundle> bundle);
    // At a change of scene.
    void LetGoOfUnheld();
    // Lets go at once of those of these pages that no screen holds, rather than keeping them in the room: pages that a
    // hidden part of a scene reaches, which the open screen that hid it reads ahead should it show that part again.
    void LetGoOfNow(const std::vector<Ptr<Texture>>& pages);
    // The pages that the library's bundles have read, the shared ones among them, whose resident bytes count against
    // DisplayedBytes beside the screens' own. Without it only the screens' pages count.
    void CountBeside(Ref<SharedArt> shared) { _beside = std::move(shared); }

    // Counts the screens that hold it, a shared page among them: an open screen holds the shared pages that its
    // template reaches too, though only the scene lets go of them, and never while a screen holds them (see SharedArt).
    int HoldsOf(const Texture& page) const;
    // Whether a screen has held it since the last change of scene.
    bool HeldInScene(const Texture& page) const;
    // The bytes on the display of the pages that no screen holds and that are still resident.
    int64_t UnheldBytes() const;

private:
    struct Entry {
        Ref<Texture> Page;
        Ref<AssetBundle> Bundle;
        int Holds = 0;
        bool HeldInScene = false;
    };

    Entry* Find(const Texture& page);
    void LetGo(const Texture& page);
    void Let(const std::vector<Ptr<Texture>>& pages);
    void Trim(const std::vector<Ptr<Texture>>& coming = {});

    struct SharedHold {
        Ref<Texture> Page;
        int Holds = 0;
    };

    std::vector<Entry> _entries;
    std::vector<SharedHold>
        _shared; // The shared pages that open screens reach, which the room neither keeps nor counts.
    std::vector<Ref<Texture>> _unheld; // Resident and held by no screen, the one let go of longest ago first.
    Ref<SharedArt> _beside;
};

} // namespace corvane
