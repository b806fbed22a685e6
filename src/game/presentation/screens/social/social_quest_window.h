#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/model/quests/social_quest_presenter.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Image;
class Label;
class RectTransform;

// One line of what a social action brings.
struct SocialQuestRewardData {
    SpriteLink Icon;
    std::string Description; // A key, or a text that is no key.

    static void Describe(Fields<SocialQuestRewardData>& f);
};

// What the window shows for one social action.
struct SocialQuestData {
    SocialQuestType QuestType = SocialQuestType::FacebookLogin;
    std::vector<SocialQuestRewardData> Rewards;
    std::string ButtonText; // A key, or a text that is no key.

    static void Describe(Fields<SocialQuestData>& f);
};

// One line of the window's rewards.
class SocialQuestRewardItem final : public Component {
public:
    static void Describe(Fields<SocialQuestRewardItem>& f);

    void UpdateInfo(const SocialQuestRewardData& data);

private:
    Ref<Image> _icon;
    Ref<Label> _description;
};

// Invites the player to a social quest: its header, what it brings and the action's button. Confirming tells the
// presenter and closes; later only closes.
class SocialQuestWindow final : public WindowView<ISocialQuestView> {
public:
    static void Describe(Fields<SocialQuestWindow>& f);

    void SetQuestType(SocialQuestType questType) override;
    void SetHeaderData(const SpriteLink& sprite, const std::string& questName, const std::string& description) override;
    void Clear();

    void ActionConnect();
    void ActionLater() { ActionClose(); }

    const std::vector<Ref<SocialQuestRewardItem>>& RewardItems() const { return _rewardItems; }

private:
    std::vector<SocialQuestData> _rewards;
    SceneObjectLinkSafe _rewardItemPrefab;
    Ref<Image> _logo;
    Ref<Label> _name;
    Ref<Label> _description;
    Ref<RectTransform> _rewardsContainer;
    Ref<Label> _buttonLabel;
    std::vector<Ref<SocialQuestRewardItem>> _rewardItems;
};

} // namespace corvane
