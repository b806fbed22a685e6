/*
 * Fills a window that offers a social quest with its header, reward lines and button text.
 * SetHeaderData sets the logo and words; SetQuestType looks up the entry for a type in _rewards
 * and spawns one SocialQuestRewardItem per reward under the container. The spawned items are
 * remembered in _rewardItems, which Clear empties after giving them up to the pool or to
 * destruction. The header and the reward lines are set independently of each other.
 */
#include "game/presentation/screens/social/social_quest_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/window_manager.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<SocialQuestRewardItem> registeredItem;
const Registered<SocialQuestWindow> registeredWindow;

void ShowSprite(const Ref<Image>& image, const SpriteLink& link) {
    if (image)
        image->SetSprite(corvane::Load(link.Id()));
}

} // namespace

void SocialQuestRewardData::Describe(Fields<SocialQuestRewardData>& f) {
    f("Icon", &SocialQuestRewardData::Icon);
    f("Description", &SocialQuestRewardData::Description);
}

void SocialQuestData::Describe(Fields<SocialQuestData>& f) {
    f("QuestType", &SocialQuestData::QuestType);
    f("Rewards", &SocialQuestData::Rewards);
    f("ButtonText", &SocialQuestData::ButtonText);
}

void SocialQuestRewardItem::Describe(Fields<SocialQuestRewardItem>& f) {
    f("_icon", &SocialQuestRewardItem::_icon);
    f("_description", &SocialQuestRewardItem::_description);
}

// Writes both parts of the line, since an item taken from the pool may still show an earlier
// reward.
void SocialQuestRewardItem::UpdateInfo(const SocialQuestRewardData& data) {
    ShowSprite(_icon, data.Icon);
    if (_description)
        _description->SetText(LocalizedOrKey(data.Description));
}

void SocialQuestWindow::Describe(Fields<SocialQuestWindow>& f) {
    f.Base<WindowBehaviour>();
    f("_rewards", &SocialQuestWindow::_rewards);
    f("_rewardItemPrefab", &SocialQuestWindow::_rewardItemPrefab);
    f("_logo", &SocialQuestWindow::_logo);
    f("_name", &SocialQuestWindow::_name);
    f("_description", &SocialQuestWindow::_description);
    // SetQuestType takes this container's node as the parent of the reward lines without a null
    // check.
    f("_rewardsContainer", &SocialQuestWindow::_rewardsContainer).Required();
    f("_buttonLabel", &SocialQuestWindow::_buttonLabel);
    f.Method("ActionConnect", &SocialQuestWindow::ActionConnect);
    f.Method("ActionLater", &SocialQuestWindow::ActionLater);
}

void SocialQuestWindow::Clear() {
    // An item may already be gone, hence the test. Emptying the list afterwards keeps an object
    // from being handed back twice.
    for (const Ref<SocialQuestRewardItem>& item : _rewardItems)
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    _rewardItems.clear();
}

void SocialQuestWindow::SetQuestType(SocialQuestType questType) {
    // Runs before the lookup, so a second call does not add to the lines of the first. A type with
    // no entry therefore ends with no reward lines, and the button keeps the text it had.
    Clear();
    // The first entry of a type wins; a later duplicate is not shown.
    const auto entry = std::ranges::find_if(
        _rewards, [questType](const SocialQuestData& data) { return data.QuestType == questType; });
    if (entry == _rewards.end())
        return;
    const Ref<SceneObject> original = _rewardItemPrefab.Config();
    if (_buttonLabel)
        _buttonLabel->SetText(LocalizedOrKey(entry->ButtonText));
    const Ref<IPoolManager> pools = AppController::Pool();
    // Null when there is no pool manager or pooling is switched off; the loop then instantiates
    // copies of the prefab.
    const Ref<SpawnPool> pool = pools && WindowManager::PoolEnabled() ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent(&_rewardsContainer->Node());
    for (const SocialQuestRewardData& data : entry->Rewards) {
        const Ref<SceneObject> spawned =
            pool ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, parent)
                 : Instantiate(original, parent);
        const Ref<SocialQuestRewardItem> item = spawned ? spawned->GetComponent<SocialQuestRewardItem>() : nullptr;
        // An object without the item component is given up at once and its reward skipped, while
        // the loop goes on with the rest. Left alone, it would stay under the container unknown to
        // Clear.
        if (!item) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        _rewardItems.push_back(item);
        item->UpdateInfo(data);
    }
}

void SocialQuestWindow::SetHeaderData(const SpriteLink& sprite, const std::string& questName,
                                      const std::string& description) {
    ShowSprite(_logo, sprite);
    if (_name)
        _name->SetText(LocalizedOrKey(questName));
    if (_description)
        _description->SetText(LocalizedOrKey(description));
}

void SocialQuestWindow::ActionConnect() {
    // Comes before the close, so the window is still open when the confirmation goes out.
    ConfirmAction();
    ActionClose();
}

} // namespace corvane
