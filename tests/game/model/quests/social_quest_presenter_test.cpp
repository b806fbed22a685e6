#include "game/model/quests/social_quest_presenter.h"

#include "game/ground/content/strings/string_system.h"
#include "game/model/quests/kinds/client_quests.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class SocialQuestView final : public Object, public ISocialQuestView {
public:
    void ActionClose() override { ++Closes; }
    void SetQuestType(SocialQuestType questType) override { Types.push_back(questType); }
    void SetHeaderData(const SpriteLink& sprite, const std::string& questName,
                       const std::string& description) override {
        // Just the id is kept, as the test compares nothing else about the picture.
        Sprite = sprite.ConfigId();
        Name = questName;
        Description = description;
    }

    // A list rather than a single value, so that setting the type twice during one opening would
    // show up as a second element.
    std::vector<SocialQuestType> Types;
    uint32_t Sprite = 0;
    std::string Name, Description;
    int Closes = 0;
};

// A quest whose go-to action only counts.
class SignInQuest final : public Object, public IQuestData {
public:
    explicit SignInQuest(Ptr<IQuestConfig> config) : _config(std::move(config)) {}

    void Init(const ServerData::Quest&) override {}
    void UpdateData(const ServerData::Quest&) override {}
    Ptr<IQuestConfig> Config() const override { return _config; }
    DateTime ExpireTime() const override { return {}; }
    DateTime EventTime() const override { return {}; }
    float Count() const override { return 0; }
    float NeedCount() const override { return 1; }
    bool Completed() const override { return false; }
    std::string Description() const override { return ""; }
    void Goto() override { ++Gotos; }

    int Gotos = 0;

private:
    Ptr<IQuestConfig> _config;
};

// A table that marks every text it gives.
class MarkedStrings final : public Object, public IStringManager {
public:
    void Setup(DeviceLanguage) override {}
    bool HasLanguage(DeviceLanguage) const override { return true; }
    DeviceLanguage CurrentLanguage() const override { return DeviceLanguage::English; }
    // The prefix tells a looked-up text from a raw key: "a" comes back as "text of a". The
    // fallback argument is ignored.
    std::string GetValueByKey(std::string_view key, std::optional<std::string_view>) const override {
        return "text of " + std::string(key);
    }
    // Goes through GetValueByKey, so a text looked up with variables carries the same mark.
    std::string GetValueWithVariables(std::string_view key, Variables) const override { return GetValueByKey(key, {}); }
    std::string GetValueFormat(std::string_view key, Variables) const override { return GetValueByKey(key, {}); }
    std::string ConvertLinks(std::string_view text, std::string_view) const override { return std::string(text); }
    bool IsReplacedKey(std::string_view) const override { return false; }
    void ReplaceKey(std::string_view, std::string) override {}
    std::string_view GetActualKey(std::string_view key) const override { return key; }
    void ClearReplacedKeys() override {}
};

TEST(SocialQuestPresenter, FillsTheWindowForItsActionAndStartsTheQuestOnlyWhileOpen) {
    StringSystem::Strings = Make<MarkedStrings>();
    // A shared_ptr runs its deleter even when it holds null, which makes this a scope guard: the
    // table is released also when the test leaves early. Declared before the presenter and the
    // view, it is destroyed after them.
    const std::shared_ptr<void> release(nullptr, [](void*) { StringSystem::ReleaseInstance(); });
    const auto config = Make<SocialNetworkLoginQuestConfig>();
    config->Name = "quest_invite_name";
    config->Description = "quest_invite_description";
    config->Icon.Initialize(77);
    const auto quest = Make<SignInQuest>(config);
    const auto presenter = Make<SocialQuestPresenter>(SocialQuestType::VKInvite, quest);
    SocialQuestView view;

    presenter->OnOpen(view);
    EXPECT_EQ(view.Types, std::vector{SocialQuestType::VKInvite});
    EXPECT_EQ(view.Sprite, 77u);
    EXPECT_EQ(view.Name, "text of quest_invite_name") << "the name is shown in the player's language";
    EXPECT_EQ(view.Description, "quest_invite_description") << "the window looks the description up itself";
    EXPECT_EQ(quest->Gotos, 0) << "opening starts nothing";
    view.ConfirmAction();
    EXPECT_EQ(quest->Gotos, 1);

    presenter->OnClose(view);
    // The same view object is used again, so a handler left behind by OnClose would raise the
    // count to 2 here.
    view.ConfirmAction();
    EXPECT_EQ(quest->Gotos, 1) << "a closed window no longer reaches the quest";
    presenter->OnOpen(view);
    view.ConfirmAction();
    // One more call on top of the earlier one; a double subscription would give 3.
    EXPECT_EQ(quest->Gotos, 2) << "opened again, it subscribes once";
    presenter->OnClose(view);
}

} // namespace
} // namespace corvane
