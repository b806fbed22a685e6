/*
 * Checks how the quests presenter filters, sorts and places what a quest manager gives it. Each
 * test fills the two lists of a fake manager, builds a presenter over it and compares names or
 * object identity. Quests come from one small description whose defaults make a plain daily quest,
 * so a test spells out just what differs. Quests alone are read with GetQuests, quests mixed with
 * custom entries with GetQuestProviders, and TakeIndex gives a position in that mixed list.
 */
#include "game/presentation/screens/quests/quests_presenter.h"

#include "game/model/quests/kinds/client_quests.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Quest data with values fixed at construction: Init and UpdateData ignore what they are given, so
// progress cannot move during a test.
class ListedQuest final : public Object, public IQuestData {
public:
    ListedQuest(Ptr<IQuestConfig> config, float count, float need, bool completed)
        : _config(std::move(config)), _count(count), _need(need), _completed(completed) {}

    void Init(const ServerData::Quest&) override {}
    void UpdateData(const ServerData::Quest&) override {}
    Ptr<IQuestConfig> Config() const override { return _config; }
    DateTime ExpireTime() const override { return {}; }
    DateTime EventTime() const override { return {}; }
    float Count() const override { return _count; }
    float NeedCount() const override { return _need; }
    bool Completed() const override { return _completed; }
    std::string Description() const override { return ""; }
    void Goto() override {}

private:
    Ptr<IQuestConfig> _config;
    float _count, _need;
    bool _completed;
};

// A custom entry whose activity, visibility when inactive and tags are what the test passes in.
class Entry final : public Object, public IQuestProvider {
public:
    Entry(bool active, bool showWhenNotActive, std::vector<ClientTagConfigLinkSafe> tags = {})
        : _active(active), _show(showWhenNotActive), _tags(std::move(tags)) {}

    bool Active() const override { return _active; }
    SceneObjectLink ItemPrefab() const override { return {}; }
    bool ShowWhenNotActive() const override { return _show; }
    bool ShowNotification() const override { return false; }
    const std::vector<ClientTagConfigLinkSafe>& Tags() const override { return _tags; }
    void InitQuestItem(IQuestItem&) override {}

private:
    bool _active, _show;
    std::vector<ClientTagConfigLinkSafe> _tags;
};

// A manager whose quests and custom entries are the public lists below. The other queries give
// neutral answers, and Init reports ready at once, within the call.
class FakeQuests final : public Object, public IQuestManager {
public:
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    DateTime DailyExpireTime() const override { return {}; }
    std::vector<Ptr<IQuestData>> Quests() const override { return List; }
    const std::vector<Ptr<IQuestProvider>>& CustomQuests() const override { return Custom; }
    Ptr<IQuestData> Quest(ConfigId<IQuestConfig>) const override { return nullptr; }
    Ptr<QuestChainConfig> Chain(ConfigId<IQuestConfig>) const override { return nullptr; }
    int32_t IndexInChain(ConfigId<IQuestConfig>) const override { return -1; }
    int32_t CompletedDailyQuestCount() override { return 0; }
    int32_t CompletedProgressQuestCount() override { return 0; }
    float GeneratorQuestRewardCount(int32_t) const override { return 0; }
    bool VideoQuestAvailable() const override { return false; }
    bool IsCompleted(ConfigId<IQuestConfig>) const override { return false; }
    bool CheckCondition(const QuestCondition&) const override { return true; }
    bool Finish(const Ptr<IQuestData>&) override { return false; }
    void SetQuestCounter(const Ptr<IQuestData>&, int32_t, Action) override {}

    std::vector<Ptr<IQuestData>> List;
    std::vector<Ptr<IQuestProvider>> Custom;
};

ClientTagConfigLinkSafe Tag(uint32_t id) {
    ClientTagConfigLinkSafe tag;
    tag.Initialize(id);
    return tag;
}

// Designated initializers must follow the order of declaration, so a field moved here breaks the
// calls that name it. By default a quest is daily, shown and unfinished, at 0 of 1.
struct Spec {
    std::string Name;
    float Count = 0, Need = 1;
    bool Completed = false, Pinned = false, Daily = true, Hidden = false, Shown = true;
    int32_t Order = 0;
    // Unset means a quest without a tag list, which is not the same as an empty list.
    std::optional<std::vector<ClientTagConfigLinkSafe>> Tags;
};

// One concrete config kind serves for every quest.
Ptr<IQuestData> MakeQuest(const Spec& spec) {
    const auto config = Make<SocialNetworkLoginQuestConfig>();
    config->Name = spec.Name;
    config->Pinned = spec.Pinned;
    config->Order = spec.Order;
    config->Daily = spec.Daily;
    config->Hidden = spec.Hidden;
    config->Tags = spec.Tags;
    // Presets the outcome of the show condition, so no real condition has to be met.
    config->ShowCondition->ForceResultValue = spec.Shown;
    return Make<ListedQuest>(config, spec.Count, spec.Need, spec.Completed);
}

// Reads the name through the config unchecked, so each quest needs both, as MakeQuest provides.
std::vector<std::string> Names(const std::vector<Ptr<IQuestData>>& quests) {
    std::vector<std::string> names;
    for (const Ptr<IQuestData>& quest : quests)
        names.push_back(*quest->Config()->Name);
    return names;
}

// The fake usually lives on the test's stack and is handed over by reference, so it must outlive
// the presenter. Without parameters, no filter is asked for.
Ptr<QuestsPresenter> Presenter(FakeQuests& quests, Ptr<QuestsPresenterParameters> parameters = nullptr) {
    return Make<QuestsPresenter>(Ref<IQuestManager>(&quests), nullptr, nullptr, nullptr, std::move(parameters));
}

TEST(QuestsPresenter, OrdersCompletedThenPinnedThenOrderThenProgressThenName) {
    FakeQuests quests;
    // Every rule decides at least one place. The quests a_most (8 of 10) and b_most (4 of 5) tie
    // at 0.8 and fall back to the name; need_none, which needs 0, goes ahead of both. The quest
    // late has 0.9 but a higher Order, so it comes last, even after half.
    quests.List = {
        MakeQuest({.Name = "half", .Count = 1, .Need = 2}),
        MakeQuest({.Name = "pinned", .Pinned = true}),
        MakeQuest({.Name = "done", .Count = 1, .Completed = true}),
        MakeQuest({.Name = "late", .Count = 9, .Need = 10, .Order = 1}),
        MakeQuest({.Name = "b_most", .Count = 4, .Need = 5}),
        MakeQuest({.Name = "a_most", .Count = 8, .Need = 10}),
        MakeQuest({.Name = "need_none", .Need = 0}),
    };
    EXPECT_EQ(Names(Presenter(quests)->GetQuests()),
              (std::vector<std::string>{"done", "pinned", "need_none", "a_most", "b_most", "half", "late"}));
}

TEST(QuestsPresenter, FiltersByShowConditionDailyAndTags) {
    FakeQuests quests;
    quests.List = {
        MakeQuest({.Name = "plain"}),
        MakeQuest({.Name = "unshown", .Shown = false}),
        MakeQuest({.Name = "unshown_done", .Completed = true, .Shown = false}),
        MakeQuest({.Name = "hidden", .Hidden = true}),
        MakeQuest({.Name = "achievement", .Daily = false, .Tags = std::vector{Tag(7)}}),
        MakeQuest({.Name = "other_tag", .Daily = false, .Tags = std::vector{Tag(8)}}),
    };
    const auto with = [](bool onlyDaily, bool force, std::vector<ClientTagConfigLinkSafe> tags) {
        const auto parameters = Make<QuestsPresenterParameters>();
        parameters->OnlyDaily = onlyDaily;
        parameters->ShowCompletedForce = force;
        parameters->Tags = std::move(tags);
        return parameters;
    };
    // Without the force flag a completed quest still needs its show condition, so unshown_done is
    // missing. Hidden does not exclude a quest here. The rest tie on everything but the name and
    // come out alphabetically.
    EXPECT_EQ(Names(Presenter(quests, with(false, false, {}))->GetQuests()),
              (std::vector<std::string>{"achievement", "hidden", "other_tag", "plain"}));
    // The force flag brings back unshown_done, because it is completed, but not unshown. The daily
    // filter drops the two quests that are not daily, and hidden as well, although that one is
    // daily.
    EXPECT_EQ(Names(Presenter(quests, with(true, true, {}))->GetQuests()),
              (std::vector<std::string>{"unshown_done", "plain"}));
    // A tag filter also drops quests that have no tags at all.
    EXPECT_EQ(Names(Presenter(quests, with(false, false, {Tag(7)}))->GetQuests()),
              (std::vector<std::string>{"achievement"}));
}

TEST(QuestsPresenter, ListsActiveEntriesThenQuestsThenEntriesShownWhenInactive) {
    FakeQuests quests;
    quests.List = {MakeQuest({.Name = "tagged", .Tags = std::vector{Tag(7)}}), MakeQuest({.Name = "untagged"})};
    const auto active = Make<Entry>(true, false);
    const auto inactiveShown = Make<Entry>(false, true);
    const auto inactiveHidden = Make<Entry>(false, false);
    const auto activeOtherTag = Make<Entry>(true, false, std::vector{Tag(8)});
    // The entries are given with the inactive ones first, so the expected order cannot come from
    // the input. Under the filter for tag 7 the entry tagged 8 is dropped, yet entries without
    // tags stay, unlike quests without tags.
    quests.Custom = {inactiveShown, inactiveHidden, activeOtherTag, active};
    const auto parameters = Make<QuestsPresenterParameters>();
    parameters->Tags = {Tag(7)};

    const std::vector<Ptr<IQuestProvider>> list = Presenter(quests, parameters)->GetQuestProviders();

    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), active.Get());
    // A quest appears in the mixed list wrapped in a provider. The cast is checked before the
    // quest behind it is read.
    const auto quest = list[1].As<DefaultQuestProvider>();
    ASSERT_TRUE(quest);
    EXPECT_EQ(*quest->Quest()->Config()->Name, "tagged");
    EXPECT_EQ(list[2].Get(), inactiveShown.Get());
}

TEST(QuestsPresenter, InsertsATakenQuestAfterActiveEntriesAtItsSortedPlaceOnlyWhenListed) {
    FakeQuests quests;
    const Ptr<IQuestData> taken = MakeQuest({.Name = "b"});
    const Ptr<IQuestData> unlisted = MakeQuest({.Name = "c", .Shown = false});
    const Ptr<IQuestData> follower = MakeQuest({.Name = "d"});
    // With a previous quest set, follower gets no index, although it is in the list and its show
    // condition holds.
    follower->Config()->PreviousQuest.Initialize(41);
    quests.List = {MakeQuest({.Name = "a"}), taken, MakeQuest({.Name = "e"}), unlisted, follower};
    quests.Custom = {Make<Entry>(true, false), Make<Entry>(false, true)};
    const Ptr<QuestsPresenter> presenter = Presenter(quests);

    // The active entry is at 0, a at 1 and b at 2. The inactive entry comes after the quests and
    // does not shift them.
    EXPECT_EQ(presenter->TakeIndex(taken), 2);
    EXPECT_EQ(presenter->TakeIndex(unlisted), std::nullopt);
    EXPECT_EQ(presenter->TakeIndex(follower), std::nullopt);
    // Reported taken, but no longer among the manager's quests.
    EXPECT_EQ(presenter->TakeIndex(MakeQuest({.Name = "gone"})), std::nullopt);
}

} // namespace
} // namespace corvane
