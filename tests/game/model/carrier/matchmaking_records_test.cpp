/*
 * Writes records to bytes and reads them back, once through the config's own Serialize and
 * Deserialize and once through the class-described WriteRecord and ReadRecord. An optional list
 * has to keep three states apart: absent, empty and filled.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/carrier/fake_carrier.h"
#include "game/model/carrier/matchmaking_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Bytes Write(const ConfigBase& record) {
    FastBufferWriter writer;
    record.Serialize(writer);
    return writer.ToArray();
}

TEST(MatchmakingRecords, KeepAbsentAndEmptyApartAndTheSandboxLevelInOneByte) {
    MatchmakingConfig config;
    config.MatchmakingTime = 300;
    config.MaxSandboxCoreLevel = 200;
    config.RatingAToRatingDCoef = 1.5f;
    const Bytes bytes = Write(config);
    MatchmakingConfig wider = config;
    // An encoding that grows with the value could need more bytes for 200 than for 0, so equal
    // sizes show a fixed width.
    wider.MaxSandboxCoreLevel = 0;
    wider.MaxSandboxRating = 0;
    EXPECT_EQ(Write(wider).size(), bytes.size()) << "the level is a raw byte, whatever its value";

    FastBufferReader reader(bytes);
    MatchmakingConfig read;
    read.Deserialize(reader);
    // Reading must use up exactly what was written; a field skipped or read twice would leave the
    // position elsewhere.
    EXPECT_EQ(reader.Position(), static_cast<int>(bytes.size()));
    EXPECT_FALSE(read.ELOConstants.has_value());
    EXPECT_FALSE(read.RatingStages.has_value());
    EXPECT_EQ(read.MatchmakingTime, 300);
    EXPECT_EQ(read.MaxSandboxCoreLevel, 200);
    EXPECT_FLOAT_EQ(read.RatingAToRatingDCoef, 1.5f);

    FakeCarrierDescriptor descriptor;
    // Present but empty, while Technologies is left unset, so one record carries both cases.
    descriptor.Platforms.emplace();
    FastBufferWriter writer;
    WriteRecord(writer, ClassOf<FakeCarrierDescriptor>(), &descriptor);
    const Bytes carrier = writer.ToArray();
    FastBufferReader carrierReader(carrier);
    FakeCarrierDescriptor back;
    ReadRecord(carrierReader, ClassOf<FakeCarrierDescriptor>(), &back);
    EXPECT_FALSE(back.Technologies.has_value()) << "absent stays absent";
    ASSERT_TRUE(back.Platforms.has_value()) << "empty stays empty";
    EXPECT_TRUE(back.Platforms->empty());
}

} // namespace
} // namespace corvane
