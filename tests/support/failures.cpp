// The tests' side of the failures that the support reports: the test framework's own.

#include "support/failures.h"

#include <gtest/gtest.h>

namespace corvane {

void ReportFailure(std::string_view message, std::source_location where) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message;
}

bool HasFailed() {
    return ::testing::Test::HasFailure();
}

std::vector<std::string> FailuresSoFar() {
    const testing::TestResult& result = testing::UnitTest::GetInstance()->ad_hoc_test_result();
    std::vector<std::string> messages;
    for (int i = 0; i < result.total_part_count(); ++i)
        if (result.GetTestPartResult(i).failed())
            messages.emplace_back(result.GetTestPartResult(i).message());
    return messages;
}

} // namespace corvane
