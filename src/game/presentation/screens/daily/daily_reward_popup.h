#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_behaviour.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class DailyRewardItem;
class RectTransform;
class ScrollView;

// The daily bonus calendar: a tile for each day of the current month, the days taken marked, the day that is due
// lit, and one button that collects it.
class DailyRewardPopup final : public WindowBehaviour {
public:
    Ref<RectTransform> RewardsContainer;
    Ref<ScrollView> RewardsScroll;
    SceneObjectLinkSafe SlotPrefab;
    Ref<SceneObject> AnimLight;
    Ref<ButtonController> CollectButton;
    int32_t ColumnCount = 5;
    float ExtraContentHeight = 0;
    float VerticalSpacing = 0; // Above the first row.
    std::string CollectBtnWarning;

    static void Describe(Fields<DailyRewardPopup>& f);

    const std::vector<Ref<DailyRewardItem>>& Tiles() const { return _tiles; }
    void ActionCollect();

protected:
    void OnCreate() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void AfterClose() override;

private:
    void BuildTiles(size_t count);
    void ClearTiles();
    void Refresh();
    void SelectTile(DailyRewardItem& tile);
    void ScrollTo(const RectTransform& tile);
    void RestoreLight();

    std::vector<Ref<DailyRewardItem>> _tiles;
    Vector2 _tileSize;
};

} // namespace corvane
