#pragma once

#include "game/ground/windows/presenter_config.h"

namespace corvane {

// Opens the banner of a game event, once for each start of the event.
class OpenWindowGameEventPresenterConfig final : public AbstractPresenterConfig {
public:
    AbstractGameEventConfigLinkSafe GameEventConfig;

    static void Describe(Fields<OpenWindowGameEventPresenterConfig>& f);

    PrefabId ViewPrefab() const override;
    Ptr<IPresenterParameters> GetParameters() const override { return nullptr; }
    bool CanOpen() const override { return CanOpen(nullptr); }
    bool CanOpen(const Ptr<IPresenterParameters>& parameters) const override;
    bool Open(bool pushCurrentToStack) const override { return Open(nullptr, pushCurrentToStack); }
    bool Open(const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) const override;
    void Preload() const override {}
};

} // namespace corvane
