#include "game/ground/connection/session/word_filter_config.h"

#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A file without a list of black words is not one with an empty list.
TEST(WordFilterConfig, KeepsAnAbsentListApartFromAnEmptyOne) {
    for (const bool listed : {false, true}) {
        WordFilterConfig written;
        written.WhiteSeparators = "-";
        if (listed)
            written.BlackWords.emplace();
        FastBufferWriter writer;
        written.Serialize(writer);
        const Bytes bytes = writer.ToArray();

        WordFilterConfig read;
        FastBufferReader reader(bytes);
        read.Deserialize(reader);
        EXPECT_EQ(read.WhiteSeparators, "-");
        EXPECT_EQ(read.BlackWords.has_value(), listed);
        EXPECT_TRUE(read.BlackWords.value_or(std::vector<std::string>()).empty());
    }
}

} // namespace
} // namespace corvane
