/*
 * Checks the picture lookups, the random ids and the binary form of the social settings. The
 * lookup and random tests share one sample config with gaps in it, so that each fallback is
 * reached. The binary tests work from both ends: one reads a stream written by hand, which fixes
 * the order of the fields, and the other compares the bytes of a config before and after a round
 * trip.
 */
#include "game/model/social/social_manager_config.h"

#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

SpriteLink Sprite(uint32_t id) {
    return SpriteLink(AssetId<class Sprite>(id));
}

// Two avatars, of which the second has no picture, and a flag with the id that means none.
Ptr<SocialManagerConfig> Sample() {
    const auto config = Make<SocialManagerConfig>();
    config->DefaultAvatarTexture = Sprite(90);
    config->DefaultAvatars = {
        {.Id = 1, .Texture = Sprite(11), .Icon = Sprite(12)}, {.Id = 2}, {.Id = 3, .Texture = Sprite(31)}};
    config->FlagItems = {{.Id = 0, .Texture = Sprite(50)}, {.Id = 1, .Texture = Sprite(51)}, {.Id = 2}};
    // Its picture, 99, differs from the 50 of the listed flag with the same id, so a test can tell
    // which of the two was used.
    config->DefaultFlagItem = FlagItem{.Id = 0, .Texture = Sprite(99)};
    return config;
}

TEST(SocialManagerConfig, LookupsFallBackOnTheDefaultPictures) {
    const Ptr<SocialManagerConfig> config = Sample();
    struct Case {
        int id;
        uint32_t game, icon, country;
    };
    // Avatar 3 has no icon and shows its own texture, 31, while avatar 2 has neither and gets the
    // default 90. Flag 0 is listed with picture 50 but still yields the default 99, as do flag 2
    // without a picture and ids that are not listed.
    for (const Case& expected : {Case{1, 11, 12, 51}, Case{2, 90, 90, 99}, Case{3, 31, 31, 99}, Case{0, 90, 90, 99},
                                 Case{-4, 90, 90, 99}, Case{7, 90, 90, 99}}) {
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(config->GetGameAvatar(expected.id).Id().Id, expected.game);
        EXPECT_EQ(config->GetAvatarIcon(expected.id).Id().Id, expected.icon);
        EXPECT_EQ(config->GetCountry(expected.id).Id().Id, expected.country);
    }
    EXPECT_FALSE(config->GetAvatar(0));
    EXPECT_FALSE(config->GetAvatar(-4));
    // The sample never sets the level, so this is the field's default.
    EXPECT_EQ(config->GetAvatar(2)->UnlockLevel, 10);
}

TEST(SocialManagerConfig, RandomIdsComeFromTheListsOrAreZero) {
    const Ptr<SocialManagerConfig> config = Sample();
    std::set<int> avatars;
    // Enough draws that, if they are even, missing one of three ids is practically impossible.
    // Avatar 2 can be drawn although it has no picture.
    for (int draw = 0; draw < 200; ++draw)
        avatars.insert(config->GetRandomGameAvatarId());
    EXPECT_EQ(avatars, (std::set{1, 2, 3}));
    // Here the list is absent, while the avatars below are present but empty; both cases must give
    // 0.
    config->FlagItems.reset();
    EXPECT_EQ(config->GetRandomCountryId(), 0);
    config->DefaultAvatars.emplace();
    EXPECT_EQ(config->GetRandomGameAvatarId(), 0);
}

TEST(SocialManagerConfig, AMissingListAndAnEmptyElementReadBackAsTheyWereWritten) {
    FastBufferWriter writer;
    writer.WriteInt32(10);
    writer.WriteInt32(20);
    writer.WriteInt32(0);
    writer.WriteCount(2); // DefaultAvatars: one whole, one absent.
    // Each element starts with a flag that tells whether its fields follow.
    writer.WriteBool(true);
    writer.WriteInt32(4);
    writer.WriteUInt32(41);
    writer.WriteUInt32(0);
    writer.WriteString("title");
    writer.WriteCount(1);
    writer.WriteString("x");
    writer.WriteString("");
    writer.WriteUInt32(0);
    writer.WriteUInt32(0);
    writer.WriteInt32(3);
    writer.WriteString("");
    writer.WriteBool(true);
    writer.WriteBool(true);
    // The second element is this flag alone. It still takes its place in the list and reads back
    // with default values, Id 0 and UnlockLevel 10.
    writer.WriteBool(false);
    writer.WriteUInt32(90);  // DefaultAvatarTexture
    // An empty optional marks a missing list, which must stay distinct from the count of 0 written
    // for Emojis.
    writer.WriteCount({});   // FlagItems
    writer.WriteBool(false); // DefaultFlagItem
    writer.WriteCount(0);    // Emojis
    const Bytes bytes = writer.ToArray();

    const auto config = Make<SocialManagerConfig>();
    FastBufferReader reader(bytes);
    config->Deserialize(reader);
    // Nothing left over shows that the reader took exactly the fields written above; one too few
    // would leave bytes behind.
    EXPECT_EQ(reader.Remaining(), 0u);
    ASSERT_EQ(config->DefaultAvatars->size(), 2u);
    const DefaultAvatarConfig& first = config->DefaultAvatars->at(0);
    EXPECT_EQ(first.Id, 4);
    EXPECT_EQ(first.Texture.Id().Id, 41u);
    EXPECT_EQ(first.TitleParameters, std::vector<std::string>{"x"});
    EXPECT_EQ(first.UnlockLevel, 3);
    EXPECT_TRUE(first.NeedAce && first.NotForBot);
    EXPECT_EQ(config->DefaultAvatars->at(1).Id, 0);
    EXPECT_EQ(config->DefaultAvatars->at(1).UnlockLevel, 10);
    EXPECT_FALSE(config->FlagItems);
    EXPECT_FALSE(config->DefaultFlagItem);
    EXPECT_TRUE(config->Emojis && config->Emojis->empty());
    // With neither a flag list nor a default flag, the lookup ends in an empty link.
    EXPECT_EQ(config->GetCountry(1), SpriteLink());
}

TEST(SocialManagerConfig, AWholeConfigWritesBackTheSameBytes) {
    FastBufferWriter first;
    Sample()->Serialize(first);
    const Bytes bytes = first.ToArray();
    const auto config = Make<SocialManagerConfig>();
    FastBufferReader reader(bytes);
    config->Deserialize(reader);
    FastBufferWriter again;
    config->Serialize(again);
    // Comparing bytes covers the written fields at once, without naming them one by one.
    EXPECT_EQ(again.ToArray(), bytes);
    EXPECT_EQ(config->GetAvatarIcon(1).Id().Id, 12u);
}

} // namespace
} // namespace corvane
