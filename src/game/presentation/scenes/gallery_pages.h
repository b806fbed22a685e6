#pragma once

#include "engine/canvas/graphics/label.h"
#include "game/ground/content/configs/config_links.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"

namespace corvane {

// A sector that the gallery's pager shows on one page.
struct GallerySector final : Object {
    std::string Name;
    std::string Threat;

    GallerySector(std::string name, std::string threat) : Name(std::move(name)), Threat(std::move(threat)) {}
};

// A page of the gallery's pager.
class GallerySectorPage final : public RoundPageItem {
public:
    Ref<Label> Title;
    Ref<Label> Detail;
    int Loads = 0; // How often it was given a sector, for the tests.

    static void Describe(Fields<GallerySectorPage>& f);

    void SetData(const Ptr<Object>& data) override;
};

// Opens the pager of its object with five sectors, as a screen would, and closes it again.
class GallerySectors final : public Component {
public:
    static constexpr int SectorCount = 5;

    static void Describe(Fields<GallerySectors>& f) {}

    void OnStart() override;
    void OnDestroy() override;
};

// Fills the hour picker of its object with the hours of a day.
class GalleryHours final : public Component {
public:
    static constexpr int HoursADay = 24;

    static void Describe(Fields<GalleryHours>& f) {}

    void OnStart() override;
};

// Fills the bar of its object once it is laid out.
class GalleryProgress final : public Component {
public:
    float Primary = 0;
    float Secondary = 0;
    float Max = 1;

    static void Describe(Fields<GalleryProgress>& f);

    void OnStart() override;
};

// Prices its price button as a store tile would: `Count` units of the shop item against the player's wallet, or
// the purchased label when it is no longer `Available`.
class GalleryPrice final : public Component {
public:
    ShopItemConfigLink ShopItem;
    int32_t Count = 0;
    bool Available = true;
    std::string LimitText;

    static void Describe(Fields<GalleryPrice>& f);

    void OnStart() override;
};

} // namespace corvane
