#pragma once

#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {

// The sample game, compiled with some of its files replaced.
class SampleVariant : public TestContent {
public:
    explicit SampleVariant(const Sources& changes) {
        Copy(SourceRoot() / "assets");
        for (const auto& [name, text] : changes)
            Write(name, text);
        EXPECT_EQ(Compile().Errors, std::vector<std::string>());
    }

    std::filesystem::path Host() const { return Package() / "Host"; }
};

} // namespace corvane
