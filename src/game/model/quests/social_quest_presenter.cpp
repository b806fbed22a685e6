/*
 * Ties the social quest window to one quest: opening subscribes to the confirmation and fills the
 * header from the quest's config, confirming runs the quest's Goto, and closing unsubscribes.
 */
#include "game/model/quests/social_quest_presenter.h"

#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/quest_config.h"

namespace corvane {

SocialQuestPresenter::SocialQuestPresenter(SocialQuestType questType, Ptr<IQuestData> questData)
    : _questType(questType), _questData(std::move(questData)) {}

void SocialQuestPresenter::OnOpen(ISocialQuestView& view) {
    view.ConfirmAction.Add(this, &SocialQuestPresenter::ViewOnConfirmAction);
    view.SetQuestType(_questType);
    const IQuestConfig& config = *_questData->Config();
    // The view takes a plain string, so an absent description is passed as an empty one.
    view.SetHeaderData(config.Icon, config.NameFormattedLocalized(), config.Description.value_or(""));
}

void SocialQuestPresenter::OnClose(ISocialQuestView& view) {
    view.ConfirmAction.RemoveAll(this);
}

// The quest's go-to action signs in or invites.
void SocialQuestPresenter::ViewOnConfirmAction() {
    _questData->Goto();
}

} // namespace corvane
