#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

enum class GraphicsTier { Tier1, Tier2, Tier3 };
CORVANE_ENUM(GraphicsTier, Tier1, Tier2, Tier3)

// One density in which the art exists, and what a device must have to get it.
struct DpiConfig {
    struct Require {
        int Width = 0; // Of the screen, in pixels.
        int Height = 0;
        int TextureSize = 0;
        int MemorySize = 0; // MB
        std::vector<std::string> SkipModels;
        int ShaderModel = 0;
        GraphicsTier Tier = GraphicsTier::Tier1;

        static void Describe(Fields<Require>& f);
    };

    float Scale = -1;
    std::string Path; // Its folder's name.
    std::string RequirePack;
    std::optional<Require> RequireParameters; // Without them it suits every device.

    static const DpiConfig Invalid;
    static void Describe(Fields<DpiConfig>& f);

    bool IsValid() const { return Scale > 0; }
    // As bundle names spell it.
    std::string Variant() const;

    // `device` states what there is, in the form of a requirement. Every test is added to the report.
    bool IsCanSelect(std::string& report, const Require& device, std::string_view model) const;
    static bool PackLoaded(const std::string& requirePack);
};

class DpiManagerConfig final : public ManagerConfig<DpiManagerConfig> {
public:
    std::vector<DpiConfig> Items; // Of two with one scale the first wins.

    static void Describe(Fields<DpiManagerConfig>& f);
};

// Knows the density of art that was chosen for this device.
class IDpiManager : public IManager {
public:
    // Invalid if none suits the device.
    virtual const DpiConfig& Selected() const = 0;
    float Scale() const { return Selected().IsValid() ? Selected().Scale : 1; }
    std::string Variant() const { return Selected().Variant(); }

    // Moves a path from any density's sprite folder into the chosen one's.
    virtual std::string ReplaceDpi(std::string_view path) const = 0;
};

class DpiManager final : public Object, public IDpiManager {
public:
    static constexpr std::string_view DpiPath = "Assets/Bundles/Sprites/{0}/";

    // The highest that suits the device. It needs no manager, so the downloader can ask before this one has started.
    static DpiConfig SelectDpi(std::string* report = nullptr);

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override {}

    const DpiConfig& Selected() const override { return _selected; }
    std::string ReplaceDpi(std::string_view path) const override;

private:
    std::vector<std::string> _checkedPaths; // The folder of each variant, in the config's order.
    DpiConfig _selected;
    std::string _selectedPath;
};

} // namespace corvane
