/*
 * Describes the scene configs' fields and answers which bundles and content packs a battle needs.
 * Both lookups go from a mode's entry to the first range that covers the point, and from there to
 * a list; the one for packs then also picks by platform and screen density. Empty entries are
 * skipped and the first match wins, so the order of the tables matters.
 */
#include "game/ground/scenes/scene_manager_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/build_preferences.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/engine_utils/dpi_manager.h"

namespace corvane {

void SceneConfigOverride::Describe(Fields<SceneConfigOverride>& f) {
    f("Addon", &SceneConfigOverride::Addon);
    f("Scene", &SceneConfigOverride::Scene);
}

void SceneConfig::Describe(Fields<SceneConfig>& f) {
    f.With(ConfigTypeId{1010});
    f.With(LinksMayBeEmpty{});
    f("Bundle", &SceneConfig::Bundle);
    f("Link", &SceneConfig::Link);
    f("Bundles", &SceneConfig::Bundles);
    f("SubScenes", &SceneConfig::SubScenes);
    f("AvailableAfterPrologue", &SceneConfig::AvailableAfterPrologue);
    f("ModeConfig", &SceneConfig::ModeConfig);
    f("Chapter", &SceneConfig::Chapter);
    f("AllowReload", &SceneConfig::AllowReload);
    f("SceneOverrides", &SceneConfig::SceneOverrides);
}

void ModePacksByDpi::Describe(Fields<ModePacksByDpi>& f) {
    f("Platform", &ModePacksByDpi::Platform);
    f("Dpi", &ModePacksByDpi::Dpi);
    f("Packs", &ModePacksByDpi::Packs);
}

bool ModePacksByDpi::IsPlatformMatch() const {
    // Entries for Any fit every build; the others must equal CurrentPlatform, a constant set to
    // Android, so iOS and Unknown entries are passed over.
    return Platform == PackPlatform::Any || Platform == SceneManagerConfig::CurrentPlatform;
}

void ModePointPacks::Describe(Fields<ModePointPacks>& f) {
    f("ConfigLabel", &ModePointPacks::ConfigLabel);
    f("StartPoint", &ModePointPacks::StartPoint);
    f("EndPoint", &ModePointPacks::EndPoint);
    f("RequiredPacks", &ModePointPacks::RequiredPacks);
    f("Bundles", &ModePointPacks::Bundles);
}

void ModePacks::Describe(Fields<ModePacks>& f) {
    f("ConfigLabel", &ModePacks::ConfigLabel);
    f("Modes", &ModePacks::Modes);
    f("PacksAndBundles", &ModePacks::PacksAndBundles);
}

void SceneManagerConfig::Describe(Fields<SceneManagerConfig>& f) {
    f.With(ConfigTypeId{1011});
    f.With(LinksMayBeEmpty{});
    // The only field here that is marked as required, although the config as a whole lets links be
    // empty. The ad manager compares the ready scene with it.
    f("LobbyScene", &SceneManagerConfig::LobbyScene).Required();
    f("GameScene", &SceneManagerConfig::GameScene);
    f("VideoScene", &SceneManagerConfig::VideoScene);
    f("KnownScenes", &SceneManagerConfig::KnownScenes);
    f("CommonBundles", &SceneManagerConfig::CommonBundles);
    f("PatchBundles", &SceneManagerConfig::PatchBundles);
    f("CommonPatchBundles", &SceneManagerConfig::CommonPatchBundles);
    f("Packs", &SceneManagerConfig::Packs);
}

const Registered<SceneConfig> sceneConfig;
const Registered<SceneManagerConfig> sceneManagerConfig;

namespace {

// Order settles overlaps: with ranges 0 to 10 and then 5 to 20, point 7 gets the first and point
// 11 the second. The result points into the config and must not outlive it.
const ModePointPacks* FindPointPacks(const ModePacks& packs, int32_t point) {
    for (const std::optional<ModePointPacks>& entry : OrEmpty(packs.PacksAndBundles)) {
        if (entry && entry->Covers(point))
            return &*entry;
    }
    return nullptr;
}

} // namespace

const ModePacks* SceneManagerConfig::FindModePacks(corvane::ConfigId<ModeConfig> modeConfig) const {
    // Packs is read without a check, so a caller has to test it first, as GetRequiredBundles does.
    for (const std::optional<ModePacks>& entry : *Packs) {
        if (!entry)
            continue;
        // An entry without a list of modes fits every mode and hides all entries after it, so it
        // serves as a catch-all only for modes that no earlier entry names. A list that is present
        // but empty fits none.
        if (!entry->Modes ||
            std::ranges::any_of(*entry->Modes, [&](const ModeConfigLink& mode) { return mode == modeConfig; }))
            return &*entry;
    }
    return nullptr;
}

// Each missing step gives an empty result and a warning of its own; a list that is configured but
// empty comes back without one.
std::vector<std::string> SceneManagerConfig::GetRequiredBundles(corvane::ConfigId<ModeConfig> modeConfig,
                                                                int32_t point) const {
    if (!Packs) {
        Log::Warning("Packs == null");
        return {};
    }
    const ModePacks* packs = FindModePacks(modeConfig);
    if (!packs || !packs->PacksAndBundles) {
        Log::Warning("packs == null || packs.PacksAndBundles == null");
        return {};
    }
    // The search does not go back: when the chosen entry has no range for the point, later entries
    // that fit the mode are not tried.
    const ModePointPacks* pointPacks = FindPointPacks(*packs, point);
    if (!pointPacks || !pointPacks->Bundles) {
        Log::Warning("pointPacks == null || pointPacks.Bundles == null");
        return {};
    }
    return *pointPacks->Bundles;
}

// The reference leads into this config or to the shared EmptyStrArr, so a caller that keeps the
// names beyond the config's life must copy them.
const std::vector<std::string>& SceneManagerConfig::GetRequiredPacks(corvane::ConfigId<ModeConfig> modeConfig,
                                                                     int32_t point, const DpiConfig& dpi) const {
    // Having no packs is an ordinary case here, so unlike GetRequiredBundles this gives no
    // warning.
    if (!BuildPreferences::HasPacks() || !Packs)
        return EmptyStrArr;
    // Here an entry must name the mode: one without a list of modes fits no mode.
    const auto names = [&](const std::optional<ModePacks>& entry) {
        return entry && entry->Modes &&
               std::ranges::any_of(*entry->Modes, [&](const ModeConfigLink& mode) { return mode == modeConfig; });
    };
    const auto packs = std::ranges::find_if(*Packs, names);
    if (packs == Packs->end())
        return EmptyStrArr;
    // The first star is for the iterator and the second for the optional, which the search has
    // already found to be filled.
    const ModePointPacks* pointPacks = FindPointPacks(**packs, point);
    if (!pointPacks || !pointPacks->RequiredPacks)
        return EmptyStrArr;
    // The first entry that fits both platform and density decides, even if it lists no packs;
    // nothing is merged from later ones. An entry without a density list fits nothing.
    for (const std::optional<ModePacksByDpi>& byDpi : *pointPacks->RequiredPacks) {
        if (byDpi && byDpi->IsPlatformMatch() && byDpi->Dpi &&
            std::ranges::find(*byDpi->Dpi, dpi.Path) != byDpi->Dpi->end())
            return byDpi->Packs ? *byDpi->Packs : EmptyStrArr;
    }
    return EmptyStrArr;
}

} // namespace corvane
