/*
 * Decides which quests and custom entries the quests screen shows, in what order, and passes later
 * changes on to the view. The factory holds the services and opens a screen with a new presenter;
 * DoOpen fills the view and subscribes to the services, and DoClose takes the subscriptions back.
 * A new daily reward, a daily expiry or a change in ad availability can rebuild the whole list,
 * while a finished, expired or taken quest touches a single row. GetQuestProviders lays out the
 * list and TakeIndex computes a place in that same layout, so the two have to change together.
 */
#include "game/presentation/screens/quests/quests_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/quests/kinds/client_quests.h"
#include "game/model/quests/kinds/quest_kind.h"
#include "game/model/quests/quest_manager_config.h"
#include "game/presentation/screens/quests/quest_items.h"

#include <algorithm>

namespace corvane {

void QuestsPresenterConfig::Describe(Fields<QuestsPresenterConfig>& f) {
    f.With(ConfigTypeId{454});
    f("Tags", &QuestsPresenterConfig::Tags);
    f("OnlyDaily", &QuestsPresenterConfig::OnlyDaily);
    f("ShowCompletedForce", &QuestsPresenterConfig::ShowCompletedForce);
    DescribePrefab(f);
}

const Registered<QuestsPresenterConfig> registered;

// Makes a new object on each call, so that two screens opened from one config do not share their
// parameters.
Ptr<QuestsPresenterParameters> QuestsPresenterConfig::Parameters() const {
    const Ptr<QuestsPresenterParameters> parameters = Make<QuestsPresenterParameters>();
    parameters->Tags = Tags;
    parameters->OnlyDaily = OnlyDaily;
    parameters->ShowCompletedForce = ShowCompletedForce;
    return parameters;
}

// Open calls _viewManager directly and hands the other services to the presenter, so the injection
// has to be done before the first Open.
void QuestsPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_questManager, "_questManager");
    needs.Inject(_dailyBonusManager, "_dailyBonusManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_adManager, "_adManager");
    needs.Inject(_viewManager, "_viewManager");
}

// Null parameters become default ones. The result is the view manager's answer.
bool QuestsPresenterFactory::Open(PrefabId prefab, const Ptr<QuestsPresenterParameters>& parameters,
                                  bool pushCurrentToStack) {
    const Ptr<QuestsPresenter> presenter =
        Make<QuestsPresenter>(_questManager, _dailyBonusManager, _timeManager, _adManager,
                              parameters ? parameters : Make<QuestsPresenterParameters>());
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IQuestsView>>(presenter), pushCurrentToStack);
}

namespace {

// A need of 0 counts as done.
float Progress(const IQuestData& quest) {
    const float need = quest.NeedCount();
    if (need == 0)
        return 100;
    // A percentage with no upper cap: 3 of 4 gives 75, and 5 of 4 gives 125.
    return quest.Count() / need * 100;
}

// A missing condition counts as holding.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

} // namespace

// A negative result puts a before b. The keys are tried in turn, and a later one matters only when
// the earlier ones tie: completed first, then pinned, lower Order, higher progress, and the name.
// Null quests come before the others, but two quests that are not null must both have a config;
// GetQuests ensures this by filtering with IsValidQuest before it sorts.
int QuestComparer::Compare(const IQuestData* a, const IQuestData* b) {
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    if (a->Completed() != b->Completed())
        return a->Completed() ? -1 : 1;
    const Ptr<IQuestConfig> ca = a->Config();
    const Ptr<IQuestConfig> cb = b->Config();
    if (ca->Pinned != cb->Pinned)
        return ca->Pinned ? -1 : 1;
    if (ca->Order != cb->Order)
        return ca->Order < cb->Order ? -1 : 1;
    const float pa = Progress(*a);
    const float pb = Progress(*b);
    // Progress is a computed float, so nearly equal values count as a tie and go on to the name.
    // Otherwise the quest nearer its goal leads: 3 of 4 (75) stands before 1 of 2 (50).
    if (!ApproximatelyEqual(pa, pb))
        return pa > pb ? -1 : 1;
    // A quest without a name compares as an empty string and so comes before named ones. The
    // references keep the temporary strings alive to the end of the method.
    const std::string& na = ca->Name ? *ca->Name : std::string();
    const std::string& nb = cb->Name ? *cb->Name : std::string();
    const int order = na.compare(nb);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The quest must not be null, as its config is read at once. Without a config or tags, the
// provider's tag list stays as it was initialized.
DefaultQuestProvider::DefaultQuestProvider(Ptr<IQuestData> quest) : _quest(std::move(quest)) {
    if (const Ptr<IQuestConfig> config = _quest->Config(); config && config->Tags)
        _tags = *config->Tags;
}

// The quest's own template wins over the shared one. With neither, the link is empty, and the
// window logs an error and leaves the entry out.
SceneObjectLink DefaultQuestProvider::ItemPrefab() const {
    if (const Ptr<IQuestConfig> config = _quest->Config(); config && config->ItemPrefab)
        return config->ItemPrefab;
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    return prefabs ? SceneObjectLink(prefabs->DailyQuestItem) : SceneObjectLink();
}

void DefaultQuestProvider::InitQuestItem(IQuestItem& item) {
    item.SetData(_quest);
}

QuestsPresenter::QuestsPresenter(Ref<IQuestManager> quests, Ref<IDailyBonusManager> dailyBonus, Ref<ITimeManager> time,
                                 Ref<IIronSourceAdManager> ads, Ptr<QuestsPresenterParameters> parameters)
    : _questManager(std::move(quests)),
      _dailyBonusManager(std::move(dailyBonus)),
      _timeManager(std::move(time)),
      _adManager(std::move(ads)),
      _parameters(parameters ? std::move(parameters) : Make<QuestsPresenterParameters>()) {}

// The list and the countdown are filled before any subscription, so the screen does not open empty
// and wait for the first event. The bonus, time and ad services may be null, and their updates
// then do not come; the quest manager is required.
void QuestsPresenter::DoOpen(IQuestsView& view) {
    UpdateQuests();
    UpdateDailyRemaining();
    if (_dailyBonusManager)
        _dailyBonusManager->NewDailyRewardEvent.Add(this, &QuestsPresenter::UpdateQuests);
    if (_timeManager)
        _timeManager->SecondEvent.Add(this, &QuestsPresenter::UpdateDailyRemaining);
    if (_adManager)
        _adManager->RewardedVideoAvailabilityChange.Add(this, &QuestsPresenter::OnAdChangedEvent);
    _questManager->FinishEvent.Add(this, &QuestsPresenter::OnQuestFinishEvent);
    _questManager->ExpireEvent.Add(this, &QuestsPresenter::OnQuestExpireEvent);
    _questManager->TakeEvent.Add(this, &QuestsPresenter::OnQuestTakeEvent);
    _questManager->DailyQuestExpireEvent.Add(this, &QuestsPresenter::UpdateQuests);
}

// Mirrors DoOpen: an event added there needs its removal here, or it would still call this
// presenter after the screen has closed.
void QuestsPresenter::DoClose(IQuestsView&) {
    if (_dailyBonusManager)
        _dailyBonusManager->NewDailyRewardEvent.RemoveAll(this);
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    if (_adManager)
        _adManager->RewardedVideoAvailabilityChange.RemoveAll(this);
    if (_questManager) {
        _questManager->FinishEvent.RemoveAll(this);
        _questManager->ExpireEvent.RemoveAll(this);
        _questManager->TakeEvent.RemoveAll(this);
        _questManager->DailyQuestExpireEvent.RemoveAll(this);
    }
}

// Rebuilds everything: the view releases its items and plays their appearance again. Changes to
// one quest therefore go through the finish, expire and take events instead.
void QuestsPresenter::UpdateQuests() {
    if (IQuestsView* view = View())
        view->SetQuests(GetQuestProviders());
}

void QuestsPresenter::UpdateDailyRemaining() {
    IQuestsView* view = View();
    if (!view || !_timeManager)
        return;
    // The expiry time can already have passed before the manager renews the daily quests. An
    // expiry 10 seconds ago gives -10 seconds, which is shown as zero.
    TimeSpan remaining = _questManager->DailyExpireTime() - _timeManager->SystemTimeUTC();
    if (remaining < TimeSpan::Zero)
        remaining = TimeSpan::Zero;
    view->SetDailyQuestsRemaining(remaining);
}

// One shared tag is enough. An empty list on either side gives false, so callers that treat "no
// tags" as a match test for it first.
bool QuestsPresenter::HasScreenTag(const std::vector<ClientTagConfigLinkSafe>& tags) const {
    return std::ranges::any_of(tags, [&](const ClientTagConfigLinkSafe& tag) {
        return std::ranges::find(_parameters->Tags, tag) != _parameters->Tags.end();
    });
}

bool QuestsPresenter::IsValidQuest(const IQuestData& quest) const {
    const Ptr<IQuestConfig> config = quest.Config();
    if (!config)
        return false;
    // ShowCompletedForce lets a completed quest past a failed ShowCondition, but the daily and tag
    // filters below still apply to it.
    if (!Holds(config->ShowCondition) && !(_parameters->ShowCompletedForce && quest.Completed()))
        return false;
    // Hidden is looked at only on a screen for daily quests; elsewhere it does not keep a quest
    // out.
    if (_parameters->OnlyDaily && (!config->Daily || config->Hidden))
        return false;
    if (_parameters->Tags.empty())
        return true;
    // On a screen with tags, a quest without tags is left out. Custom entries differ: in
    // GetCustomQuests an untagged one passes.
    return config->Tags && HasScreenTag(*config->Tags);
}

std::vector<Ptr<IQuestProvider>> QuestsPresenter::GetCustomQuests() const {
    std::vector<Ptr<IQuestProvider>> result;
    for (const Ptr<IQuestProvider>& provider : _questManager->CustomQuests())
        if (provider && (_parameters->Tags.empty() || provider->Tags().empty() || HasScreenTag(provider->Tags())))
            result.push_back(provider);
    return result;
}

std::vector<Ptr<IQuestData>> QuestsPresenter::GetQuests() const {
    std::vector<Ptr<IQuestData>> result;
    for (const Ptr<IQuestData>& quest : _questManager->Quests())
        if (quest && IsValidQuest(*quest))
            result.push_back(quest);
    // The stable sort keeps quests that compare equal in the manager's order, so that rebuilding
    // the list does not shuffle them.
    std::ranges::stable_sort(result, QuestComparer());
    return result;
}

// Active custom entries come first, then the sorted quests, then the inactive entries that ask to
// be shown. With 2 active entries, 5 quests and 1 inactive entry, the quests take places 2 to 6
// and the inactive entry place 7.
std::vector<Ptr<IQuestProvider>> QuestsPresenter::GetQuestProviders() const {
    std::vector<Ptr<IQuestProvider>> active, inactive;
    for (const Ptr<IQuestProvider>& provider : GetCustomQuests()) {
        if (provider->Active())
            active.push_back(provider);
        else if (provider->ShowWhenNotActive())
            inactive.push_back(provider);
    }
    std::vector<Ptr<IQuestProvider>> result = std::move(active);
    for (const Ptr<IQuestData>& quest : GetQuests())
        result.push_back(Make<DefaultQuestProvider>(quest));
    result.insert(result.end(), inactive.begin(), inactive.end());
    return result;
}

// The quest to follow a finished one, looked for only among the quests this screen shows; null
// when there is none. The chain is asked first, and the PreviousQuest links are the fallback.
Ptr<IQuestData> QuestsPresenter::GetNextQuest(ConfigId<IQuestConfig> questId) const {
    const std::vector<Ptr<IQuestData>> quests = GetQuests();
    const auto withConfig = [&](auto&& match) -> Ptr<IQuestData> {
        const auto found = std::ranges::find_if(quests, [&](const Ptr<IQuestData>& quest) {
            const Ptr<IQuestConfig> config = quest->Config();
            return config && match(*config);
        });
        return found == quests.end() ? nullptr : *found;
    };
    const int32_t index = _questManager->IndexInChain(questId);
    if (const Ptr<QuestChainConfig> chain = _questManager->Chain(questId); chain && chain->QuestConfigs) {
        const auto& configs = *chain->QuestConfigs;
        // In a chain of 3, index 1 leads to configs[2], while index 2 would lead to 3, which is
        // out of range, and the search falls through to PreviousQuest.
        if (index + 1 >= 0 && index + 1 < static_cast<int32_t>(configs.size())) {
            // A chained config without a condition of its own counts as holding.
            if (const Ptr<IQuestConfig> next = configs[index + 1].Load(); next && Holds(next->Condition)) {
                const ConfigId<IQuestConfig> nextId = configs[index + 1].Id();
                // Returns even when the result is null: once the chain names a next quest whose
                // condition holds, PreviousQuest is not consulted.
                return withConfig([&](const IQuestConfig& config) { return config.ConfigId() == nextId.Id; });
            }
        }
    }
    return withConfig([&](const IQuestConfig& config) { return config.PreviousQuest.Id() == questId; });
}

// The list place for a newly taken quest, or nothing when it should get no row of its own. That
// goes for a quest this screen filters out, and for one with a predecessor, be it through
// PreviousQuest or a place after the first in a chain. GetNextQuest can find such a successor, and
// it then reaches the view as the next quest of the finished one.
std::optional<int32_t> QuestsPresenter::TakeIndex(const Ptr<IQuestData>& quest) const {
    if (!quest || !IsValidQuest(*quest))
        return std::nullopt;
    const Ptr<IQuestConfig> config = quest->Config();
    if (config->PreviousQuest.Id().Id != 0)
        return std::nullopt;
    const ConfigId<IQuestConfig> id(config);
    if (_questManager->Chain(id) && _questManager->IndexInChain(id) > 0)
        return std::nullopt;
    const std::vector<Ptr<IQuestData>> quests = GetQuests();
    // Equal quests sit side by side, so the search only narrows where to look for this one.
    const auto from = std::ranges::lower_bound(quests, quest, QuestComparer());
    auto found = std::find(from, quests.end(), quest);
    // Falls back to the whole list when the quest is not found from the narrowed start onwards.
    if (found == quests.end())
        found = std::ranges::find(quests, quest);
    if (found == quests.end())
        return std::nullopt;
    // Only active custom entries stand ahead of the quests, so only they shift the place: 2 active
    // entries and a quest at position 3 give 5.
    int32_t active = 0;
    for (const Ptr<IQuestProvider>& provider : GetCustomQuests())
        active += provider->Active() ? 1 : 0;
    return active + static_cast<int32_t>(found - quests.begin());
}

void QuestsPresenter::OnQuestTakeEvent(const Ptr<IQuestData>& quest) {
    IQuestsView* view = View();
    if (!view)
        return;
    if (const std::optional<int32_t> index = TakeIndex(quest))
        view->TakeQuest(Make<DefaultQuestProvider>(quest), *index);
}

// The elite items of a claim get their own window a second later. The quest manager owns that timer, so that it
// fires also when the screen has closed meanwhile.
void QuestsPresenter::OnQuestFinishEvent(const Ptr<IQuestData>& finishedQuest, const RewardResultBase::List& rewards) {
    IQuestsView* view = View();
    if (!view || !finishedQuest)
        return;
    view->FinishQuest(rewards, finishedQuest, GetNextQuest(ConfigId<IQuestConfig>(finishedQuest->Config())));
    if (rewards.empty() || !_timeManager)
        return;
    // The action captures the rewards by value, because the parameter is a reference that need not
    // outlive this call. It does not capture the presenter, which may be gone when the timer
    // fires.
    _timeManager->AddTimer(_timeManager->SystemTimeUTC().AddSeconds(EliteWindowDelay),
                           Action{_questManager, [rewards] { OpenEliteWindow(rewards); }});
}

void QuestsPresenter::OpenEliteWindow(const RewardResultBase::List& rewards) {
    const Ptr<CommonRewardsContainer> container = Make<CommonRewardsContainer>();
    // Only item rewards marked as elite go into this window; other rewards are passed over.
    for (const Ptr<RewardResultBase>& reward : rewards)
        if (const auto item = reward.As<RewardResultItem>(); item && item->IsElite())
            item->AddTo(*container, EliteType::Default, false);
    container->ShowRewards({}, false);
}

void QuestsPresenter::OnQuestExpireEvent(const Ptr<IQuestData>& quest) {
    if (IQuestsView* view = View(); view && quest)
        view->ExpireQuest(quest);
}

// The flag is ignored, since ads appearing and disappearing both call for a refresh. The list is
// rebuilt only if it holds a video ad quest, which spares other screens a needless replay of their
// items.
void QuestsPresenter::OnAdChangedEvent(bool) {
    const std::vector<Ptr<IQuestData>> quests = GetQuests();
    if (std::ranges::any_of(quests, [](const Ptr<IQuestData>& quest) {
            return dynamic_cast<const ViewVideoAdQuestConfig*>(quest->Config().Get()) != nullptr;
        }))
        UpdateQuests();
}

} // namespace corvane
