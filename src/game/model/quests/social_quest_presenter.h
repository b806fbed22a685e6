#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter.h"

#include <string>

namespace corvane {

class IQuestData;

// The social action that a social quest asks for.
enum class SocialQuestType : int32_t {
    FacebookLogin = 0,
    FacebookInvite = 1,
    VKInvite = 2,
};
CORVANE_ENUM(SocialQuestType, FacebookLogin, FacebookInvite, VKInvite)

// The window that invites the player to a social quest: the quest's header, the rewards and the label of the action.
class ISocialQuestView : public IWindowView {
public:
    // The player confirmed; the window closes after it.
    Signal<> ConfirmAction;

    // Shows the button label and the rewards that the window has for that action.
    virtual void SetQuestType(SocialQuestType questType) = 0;
    // The names are keys, or texts that are no key.
    virtual void SetHeaderData(const SpriteLink& sprite, const std::string& questName,
                               const std::string& description) = 0;
};

// Fills the social quest window for one quest, and starts the quest's social action when the player confirms.
class SocialQuestPresenter final : public Object, public IWindowPresenter<ISocialQuestView> {
public:
    SocialQuestPresenter(SocialQuestType questType, Ptr<IQuestData> questData);

    void OnOpen(ISocialQuestView& view) override;
    void OnClose(ISocialQuestView& view) override;

    SocialQuestType QuestType() const { return _questType; }
    const Ptr<IQuestData>& QuestData() const { return _questData; }

private:
    void ViewOnConfirmAction();

    SocialQuestType _questType;
    Ptr<IQuestData> _questData;
};

} // namespace corvane
