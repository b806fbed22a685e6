#pragma once

#include "game/ground/connection/player_id.h"
#include "game/ground/windows/popup.h"

namespace corvane {

class IQuestData;
class Image;
class RewardResultBase;

// Invites the player to sign in with the social network, and shows the reward of the quest that the first sign-in
// claims. After a sign-in that keeps the profile it waits for the claim's answer and flies the crystals it gave; a
// refused claim, a failed sign-in or a sign-in that switched profiles closes it at once.
class FacebookLoginPopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        bool FriendsMode = false; // The words that invite friends, in place of the plain ones.
    };

    static const SceneObjectLinkSafe& Prefab();

    static void Describe(Fields<FacebookLoginPopup>& f);

    void OnLoginClick();

    void BeforeOpen() override;
    void OnDestroy() override;

private:
    void OnLoginCallback(bool success);
    void OnFacebookQuestFinished(const Ptr<IQuestData>& quest, const std::vector<Ptr<RewardResultBase>>& rewards);
    void OnFacebookQuestFailed(const Ptr<IQuestData>& quest);
    void StopWaiting();
    static Ptr<IQuestData> FacebookQuest();
    static bool IsFacebookQuest(const Ptr<IQuestData>& quest);

    Ptr<Data> _data;
    PlayerId _uid;
    Ref<SceneObject> DefaultTextGroup;
    Ref<SceneObject> FriendsTextGroup;
    std::string HeaderPopup;
    std::string SocialLoginErrorText;
    Ref<SceneObject> SocialLoginReward;
    std::string SocialLoginRewardFormat; // One variable: the count.
    Ref<Image> SocialLoginRewardIcon;
    Ref<Label> SocialLoginRewardText;
};

} // namespace corvane
