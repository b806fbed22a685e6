#pragma once

#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/presenter.h"

#include <optional>

namespace corvane {

class AbstractPresenterConfig;
class AmuletData;

// What the amulet craft screen opens with. Its config leaves the amulet empty; whoever opens the screen names the
// unfinished amulet.
struct AmuletCraftPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractPresenterConfig> AbilitiesPresenter;
    ConfigId<AbstractPresenterConfig> AugCreateTutorialPresenter;
    Ptr<AmuletData> Amulet;
    AssetId<SceneObject> AmuletRewardPrefab;
    std::optional<PopupYesNoLocalizationData> CraftConfirmData;
};

} // namespace corvane
