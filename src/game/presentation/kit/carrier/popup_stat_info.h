#pragma once

#include "game/ground/windows/popup.h"

#include <string>
#include <vector>

namespace corvane {

class Image;
class IPlatformData;
class Image;
class Label;
class PlatformStat;

// Explains one of a platform's figures: the figure itself, and for the class bonus the classes that it asks for and
// what it gives. Only the figures of a platform widget open it.
class PopupStatInfo final : public PopupContent {
public:
    enum class StatType { Hitpoints = 0, Bonuses = 1, Energy = 2 };

    class Data final : public PopupContentData {
    public:
        Ptr<IPlatformData> PlatformData;
        PopupStatInfo::StatType StatType = StatType::Hitpoints;
    };

    static void Describe(Fields<PopupStatInfo>& f);

    void BeforeOpen() override;

private:
    void ShowClasses(const IPlatformData& platform);
    void ShowDescription(const IPlatformData& platform);

    Ref<PlatformStat> _platformStat;
    Ref<SceneObject> _hitpointsContainer;
    Ref<SceneObject> _bonusContainer;
    Ref<SceneObject> _energyContainer;
    Ref<Label> _bonusText;
    std::vector<Ref<Image>> _classIcons;
    std::vector<Ref<Label>> _classNames;
    std::string _hitpointsHeader;
    std::string _bonusHeader;
    std::string _energyHeader;
    std::string _bonusDescriptionHp;
    std::string _bonusDescriptionDmg;
};

} // namespace corvane
