#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Pieces of the info screens, the premium popup, the platform editor and the events that the reward entries fill
// once those screens exist. Until then an entry's template leaves them out, and what would fill one says so.

// A stat line with its icon and its change.
class InfoStatIconItem final : public Component {
public:
    static void Describe(Fields<InfoStatIconItem>& f);
};

// One ability of an item, with its icon and text.
class InfoAbilityItem final : public Component {
public:
    static void Describe(Fields<InfoAbilityItem>& f);
};

// One line of what the premium subscription gives.
class PremiumFeatureItem final : public Component {
public:
    static void Describe(Fields<PremiumFeatureItem>& f);
};

// A platform's figures.
class PlatformStat final : public Component {
public:
    static void Describe(Fields<PlatformStat>& f);
};

// One ability of an amulet.
class AmuletAbilityView final : public Component {
public:
    static void Describe(Fields<AmuletAbilityView>& f);
};

} // namespace corvane
