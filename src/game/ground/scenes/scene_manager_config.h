#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

#include <optional>

namespace corvane {

struct DpiConfig;

// The platforms that a content pack is made for. Stored pack tables hold these numbers.
enum class PackPlatform : int32_t { Any = 0, iOS = 1, Android = 2, Unknown = 254 };
CORVANE_ENUM(PackPlatform, Any, iOS, Android, Unknown)

// A scene that an active add-on puts in another one's place.
struct SceneConfigOverride {
    AddonConfigLink Addon;
    SceneConfigLink Scene;

    static void Describe(Fields<SceneConfigOverride>& f);
};

// One engine scene or sub-scene, with the bundles that it needs and when it may be loaded.
class SceneConfig final : public ConfigBase {
public:
    std::string Bundle; // Empty for none.
    SceneLink Link;
    std::optional<std::vector<std::string>> Bundles;
    std::optional<std::vector<SceneConfigLink>> SubScenes;
    bool AvailableAfterPrologue = false;
    ModeConfigLink ModeConfig;
    int32_t Chapter = 0; // 0 for none.
    bool AllowReload = false;
    std::optional<std::vector<std::optional<SceneConfigOverride>>> SceneOverrides;

    static void Describe(Fields<SceneConfig>& f);
};

struct ModePacksByDpi {
    PackPlatform Platform = PackPlatform::Any;
    std::optional<std::vector<std::string>> Dpi; // Density variant paths.
    std::optional<std::vector<std::string>> Packs;

    static void Describe(Fields<ModePacksByDpi>& f);
    bool IsPlatformMatch() const;
};

// What a battle at the points from StartPoint to EndPoint needs.
struct ModePointPacks {
    std::string ConfigLabel; // For the content tools.
    int32_t StartPoint = 0;
    int32_t EndPoint = INT32_MAX;
    std::optional<std::vector<std::optional<ModePacksByDpi>>> RequiredPacks;
    std::optional<std::vector<std::string>> Bundles;

    static void Describe(Fields<ModePointPacks>& f);
    bool Covers(int32_t point) const { return StartPoint <= point && point <= EndPoint; }
};

struct ModePacks {
    std::string ConfigLabel;
    std::optional<std::vector<ModeConfigLink>> Modes;
    std::optional<std::vector<std::optional<ModePointPacks>>> PacksAndBundles;

    static void Describe(Fields<ModePacks>& f);
};

class SceneManagerConfig final : public ManagerConfig<SceneManagerConfig> {
public:
    static inline const std::vector<std::string> EmptyStrArr;
    // The platform of this build. Stored pack tables rely on it.
    static constexpr PackPlatform CurrentPlatform = PackPlatform::Android;

    SceneConfigLink LobbyScene;
    SceneConfigLink GameScene;
    SceneConfigLink VideoScene;
    std::optional<std::vector<SceneConfigLink>> KnownScenes;
    std::optional<std::vector<std::string>> CommonBundles;
    std::optional<std::vector<std::string>> PatchBundles;
    std::optional<std::vector<std::string>> CommonPatchBundles;
    std::optional<std::vector<std::optional<ModePacks>>> Packs;

    static void Describe(Fields<SceneManagerConfig>& f);

    // The bundles that a battle at this point of the mode needs; none, with a warning, when nothing is configured.
    std::vector<std::string> GetRequiredBundles(corvane::ConfigId<ModeConfig> modeConfig, int32_t point) const;
    // The content packs that the point needs at this density, in a build with packs.
    const std::vector<std::string>& GetRequiredPacks(corvane::ConfigId<ModeConfig> modeConfig, int32_t point,
                                                     const DpiConfig& dpi) const;

private:
    const ModePacks* FindModePacks(corvane::ConfigId<ModeConfig> modeConfig) const;
};

} // namespace corvane
