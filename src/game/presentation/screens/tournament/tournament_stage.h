#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter_config.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"

#include <optional>

namespace corvane {

class CurrencyConfig;
class IViewManager;

// What the tournament's stage screen opens with; its config's own are all empty, so only a caller opens it.
struct TournamentStagePresenterParameters : Object, IPresenterParameters {
    std::optional<CarrierDescriptor> Carrier;
    Action Start; // None: no play button.
    ConfigId<CurrencyConfig> Currency;
    int32_t Price = 0;
    bool Available = false;
    ConfigId<AbstractPresenterConfig> BackPresenter;
    Ptr<IPresenterParameters> BackPresenterParameters;
};

// A tournament enemy's carrier on the raid's stage view: its platforms, never expiring and never skipped, and play at
// the attack's price when the caller hands a start. Back opens the caller again with its own parameters.
class TournamentStagePresenter final : public AbstractPresenter<IPVPStageView> {
public:
    explicit TournamentStagePresenter(Ptr<TournamentStagePresenterParameters> parameters)
        : _parameters(std::move(parameters)) {}

    void OnStart();
    void Close();

protected:
    void DoOpen(IPVPStageView& view) override;
    void DoClose(IPVPStageView& view) override;

private:
    Ptr<TournamentStagePresenterParameters> _parameters;
};

class TournamentStagePresenterFactory final : public Object,
                                              public IPresenterFactory<TournamentStagePresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<TournamentStagePresenterParameters>& parameters) override {
        return prefab.Valid() && parameters && parameters->Carrier.has_value();
    }
    bool Open(PrefabId prefab, const Ptr<TournamentStagePresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
};

class TournamentStagePresenterConfig final
    : public PresenterConfig<TournamentStagePresenterParameters, TournamentStagePresenterFactory> {
public:
    static void Describe(Fields<TournamentStagePresenterConfig>& f);

protected:
    Ptr<TournamentStagePresenterParameters> Parameters() const override {
        return Make<TournamentStagePresenterParameters>();
    }
};

} // namespace corvane
