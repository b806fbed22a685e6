/*
 * Computes the numbers that conditions compare, each read afresh from a manager or from the string
 * system. Calc holds no cached value, and Subscribe only tells the listener that the number may
 * have changed, so the listener has to call Calc again. The container supplies the managers,
 * except for the language check, which needs none.
 */
#include "game/mechanics/conditions/calcers.h"

#include "base/fields/fields.h"
#include "game/app/container/container.h"
#include "game/battle/gameplay_manager.h"
#include "game/carrier/i_turret_manager.h"
#include "game/content/strings/string_system.h"
#include "game/economy/technologies/i_technology_manager.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/server/protocol/record.h"

#include <algorithm>

namespace corvane {

float CoreLevelCalcerConfig::Calc(IContainer& container) const {
    return static_cast<float>(container.Get<ITurretManager>()->CoreLevel());
}

Token CoreLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // The subscription names no owner, so the caller has to keep the returned token to be able to
    // end it. The same holds for the other calcers that subscribe here.
    return container.Get<ITurretManager>()->CoreLevelEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void CoreLevelCalcerConfig::Describe(Fields<CoreLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1274});
    f.Base<CalcerConfig>();
}

float LabLevelCalcerConfig::Calc(IContainer& container) const {
    return static_cast<float>(container.Get<ITechnologyManager>()->LabLevel());
}

Token LabLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    return container.Get<ITechnologyManager>()->LabLevelChangeEvent.Subscribe(Owner::None(),
                                                                              [callback] { callback(); });
}

void LabLevelCalcerConfig::Describe(Fields<LabLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1270});
    f.Base<CalcerConfig>();
}

float MinTechnologyLevelCalcerConfig::Calc(IContainer& container) const {
    const std::vector<Ptr<TechnologyData>>& technologies = container.Get<ITechnologyManager>()->Technologies();
    // Starts empty instead of at 0, since no positive level could ever be lower than a starting 0.
    // Levels 3, 1 and 4 give 1; null entries are skipped.
    std::optional<int32_t> lowest;
    for (const Ptr<TechnologyData>& technology : technologies)
        if (technology && (!lowest || technology->Value < *lowest))
            lowest = technology->Value;
    return static_cast<float>(lowest.value_or(0));
}

Token MinTechnologyLevelCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // The changed technology is dropped, because the minimum depends on the whole list: raising
    // the lowest one may hand the minimum to another.
    return container.Get<ITechnologyManager>()->TechnologyChangeEvent.Subscribe(
        Owner::None(), [callback](const Ptr<TechnologyData>&) { callback(); });
}

void MinTechnologyLevelCalcerConfig::Describe(Fields<MinTechnologyLevelCalcerConfig>& f) {
    f.With(ConfigTypeId{1271});
    f.Base<CalcerConfig>();
}

float StarsCalcerConfig::Calc(IContainer& container) const {
    const Ref<IModeManager> modes = container.Get<IModeManager>();
    int32_t stars = 0;
    // Missing Modes count as an empty list and give 0. Two held modes with 5 and 7 stars in the
    // chapter give 12, and a mode listed twice is counted twice.
    for (const ModeConfigLinkSafe& link : OrEmpty(Modes))
        if (const Ref<IModeData> mode = modes->Mode(corvane::ConfigId<ModeConfig>(link.Config()->ConfigId())))
            stars += mode->GetStars(Chapter);
    return static_cast<float>(stars);
}

Token StarsCalcerConfig::Subscribe(Action callback, IContainer& container) const {
    // Fires when a mission finishes, whether or not it earned stars, so the sum may be the same as
    // before.
    return container.Get<GameplayManager>()->MissionFinishEvent.Subscribe(Owner::None(), [callback] { callback(); });
}

void StarsCalcerConfig::Describe(Fields<StarsCalcerConfig>& f) {
    f.With(ConfigTypeId{1272});
    f.Base<CalcerConfig>();
    f("Modes", &StarsCalcerConfig::Modes);
    f("Chapter", &StarsCalcerConfig::Chapter);
}

float LocalisationCalcerConfig::Calc() const {
    const DeviceLanguage current = StringSystem::Strings->CurrentLanguage();
    // Both OrEmpty calls have to yield the same vector, as iterators of different vectors cannot
    // be compared. A missing list gives 0.
    return std::ranges::find(OrEmpty(Languages), current) != OrEmpty(Languages).end() ? 1.0f : 0.0f;
}

void LocalisationCalcerConfig::Describe(Fields<LocalisationCalcerConfig>& f) {
    f.With(ConfigTypeId{1273});
    f.Base<ClientCalcerConfig>();
    f("Languages", &LocalisationCalcerConfig::Languages);
}

namespace {
const Registered<CoreLevelCalcerConfig, LabLevelCalcerConfig, MinTechnologyLevelCalcerConfig, StarsCalcerConfig,
                 LocalisationCalcerConfig>
    registered;
}

} // namespace corvane
