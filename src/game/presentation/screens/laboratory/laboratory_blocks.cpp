/*
 * Shows what laboratory levels give in safe capacity and whether the core level holds back an
 * upgrade. The capacity blocks read one table from the carrier config, indexed by laboratory
 * level, and log an error when a level has no entry. The core block compares the turret manager's
 * core level with what the technology currency's limiter needs, then shows or hides itself.
 */
#include "game/presentation/screens/laboratory/laboratory_blocks.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"

namespace corvane {
namespace {

const Registered<LaboratoryNextLevelBlock, LabLevelBlock, LabCoreUpgradeBlock> registered;

constexpr std::string_view MissingLevel = "Laboratory level is not available";
constexpr std::string_view NeedCoreLevel = "tech_lab_need_core_level";

// Returns a pointer into the config rather than a copy, so it should be used at once and not
// stored. Null means the config or its table is absent.
const std::vector<int32_t>* Table() {
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    return mechanics && mechanics->SafeCapacityByLabLevel ? &*mechanics->SafeCapacityByLabLevel : nullptr;
}

// Level 1 is the first entry; a level below it has none.
std::optional<int32_t> Entry(int32_t labLevel) {
    const std::vector<int32_t>* table = Table();
    // Level 0 must be refused by its own test: it would pass the size test and then index -1. With
    // three entries, level 3 reads index 2 and level 4 has no value. Nothing is logged here, so
    // callers making several lookups can report once.
    if (!table || labLevel < 1 || static_cast<size_t>(labLevel) > table->size())
        return std::nullopt;
    return (*table)[static_cast<size_t>(labLevel - 1)];
}

} // namespace

std::optional<int32_t> LabSafe::At(int32_t labLevel) {
    std::optional<int32_t> value = Entry(labLevel);
    if (!value)
        Log::Error(MissingLevel);
    return value;
}

std::string LabSafe::Text(int32_t percent) {
    return Args("{0}% <size=12><sprite=9></size>", percent);
}

// Any link in the chain may be missing: the mechanics config, its currency or that currency's
// limiter. The result is then null.
Ptr<LimiterConfig> LabSafe::TechPointsLimiter() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ptr<CurrencyConfig> currency = mechanics ? mechanics->TechnologyUpgradeCurrency.Load() : nullptr;
    return currency ? currency->Limiter.Load() : nullptr;
}

void LaboratoryNextLevelBlock::Describe(Fields<LaboratoryNextLevelBlock>& f) {
    f("_progress", &LaboratoryNextLevelBlock::_progress);
}

// Shows the gain of reaching the given level, so the level before it must exist and level 1 is
// refused. With a table of 10, 25, 45, level 2 and a maximum of 3, the bar gets 10, 25 and 45 and
// the text reads 10% + 15%.
void LaboratoryNextLevelBlock::SetData(int32_t level, int32_t maxLevel) {
    const std::optional<int32_t> previous = level >= 2 ? Entry(level - 1) : std::nullopt;
    const std::optional<int32_t> next = level >= 2 ? Entry(level) : std::nullopt;
    const std::optional<int32_t> max = Entry(maxLevel);
    // Tested before the bar is, so a gap in the table is logged even when no bar is attached.
    if (!previous || !next || !max)
        return Log::Error(MissingLevel);
    if (!_progress)
        return;
    _progress->SetData(static_cast<float>(*previous), static_cast<float>(*next), static_cast<float>(*max), false);
    _progress->SetProgressText(Args("{0}% + {1}% <size=12><sprite=9></size>", *previous, *next - *previous));
}

void LabLevelBlock::Describe(Fields<LabLevelBlock>& f) {
    f("_labLevel", &LabLevelBlock::_labLevel);
    f("_levelFormat", &LabLevelBlock::_levelFormat);
    f("_safe", &LabLevelBlock::_safe);
}

void LabLevelBlock::UpdateInfo(int32_t labLevel, int32_t maxLevel) {
    // Written before the table is read, so the level number is right even when the capacity is
    // missing and the method stops below.
    if (_labLevel)
        _labLevel->SetText(Localized(_levelFormat, labLevel));
    const std::optional<int32_t> safe = Entry(labLevel);
    const std::optional<int32_t> max = Entry(maxLevel);
    if (!safe || !max)
        return Log::Error(MissingLevel);
    if (!_safe)
        return;
    _safe->SetData(static_cast<float>(*safe), static_cast<float>(*max), false);
    _safe->SetProgressText(LabSafe::Text(*safe));
}

void LabCoreUpgradeBlock::Describe(Fields<LabCoreUpgradeBlock>& f) {
    f("_plate", &LabCoreUpgradeBlock::_plate);
    f("_coreText", &LabCoreUpgradeBlock::_coreText);
    f("_coreButton", &LabCoreUpgradeBlock::_coreButton);
}

// A plate is switched on its own, and the text and button are left alone. They are switched one by
// one just when there is no plate.
void LabCoreUpgradeBlock::EnableAll(bool status) {
    if (_plate)
        return _plate->SetActive(status);
    if (_coreText)
        _coreText->Node().SetActive(status);
    if (_coreButton)
        _coreButton->SetActive(status);
}

// Returns true, and Hide() returns false, so CheckUpgrade() can pass on directly whether the block
// is shown.
bool LabCoreUpgradeBlock::ShowNeeded(int32_t coreLevel) {
    EnableAll(true);
    if (_coreText)
        _coreText->SetText(Localized(NeedCoreLevel, coreLevel));
    return true;
}

bool LabCoreUpgradeBlock::Hide() {
    EnableAll(false);
    return false;
}

// True means the block is up and asks for a higher core level. When a manager or the limiter is
// missing it returns false and leaves the block's visibility as it was.
bool LabCoreUpgradeBlock::CheckUpgrade(bool forUnlock) {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!technology)
        return false;
    // At the highest laboratory level there is nothing left to unlock, so the core level no longer
    // matters.
    if (forUnlock && technology->LabLevel() == technology->MaxLabLevel())
        return Hide();
    const Ptr<LimiterConfig> limiter = LabSafe::TechPointsLimiter();
    const Ref<ITurretManager> turrets = AppController::Turret();
    if (!limiter || !turrets)
        return false;
    const int32_t core = turrets->CoreLevel();
    if (forUnlock) {
        const Ptr<LabConfig>& lab = LabConfig::Instance();
        const LabLevelConfig* row = lab && technology->LabLevel() >= 1 ? lab->Row(technology->LabLevel()) : nullptr;
        // Asks the limiter which level goes with the row's currency count. A missing row gives -1,
        // which the next test treats like a -1 from the limiter: no core level is asked for. If 5
        // is needed, core 3 shows the block with 5 and core 5 hides it.
        const int32_t needed = row ? limiter->GetLevelForValue(row->CurrencyCount) : -1;
        if (needed != -1 && needed > core)
            return ShowNeeded(needed);
        return Hide();
    }
    // Outside the unlock case the block points to the very next core level: core 4 asks for 5. A
    // limit of 0 for that level is taken as no further level, and the block hides.
    const int32_t needed = core + 1;
    if (limiter->GetLimit(needed) == 0)
        return Hide();
    return ShowNeeded(needed);
}

} // namespace corvane
