#include "game/presentation/kit/rewards/pending_views.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

const Registered<InfoStatIconItem> registeredStat;
const Registered<InfoAbilityItem> registeredAbility;
const Registered<PremiumFeatureItem> registeredFeature;
const Registered<PlatformStat> registeredPlatformStat;
const Registered<AmuletAbilityView> registeredAmuletAbility;

} // namespace

void InfoStatIconItem::Describe(Fields<InfoStatIconItem>&) {}
void InfoAbilityItem::Describe(Fields<InfoAbilityItem>&) {}
void PremiumFeatureItem::Describe(Fields<PremiumFeatureItem>&) {}
void PlatformStat::Describe(Fields<PlatformStat>&) {}
void AmuletAbilityView::Describe(Fields<AmuletAbilityView>&) {}

} // namespace corvane
