/*
 * Checks that SharedLibrary opens a system library by its file name, hands back a function that
 * can be called through the declared pointer type, and throws a FileError naming what it could not
 * find.
 */
#include "base/shared_library.h"

#include "base/error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

TEST(SharedLibrary, FindsAFunctionByItsNameAndDeclaredType) {
    const SharedLibrary library("libm.so.6");
    const auto cosine = library.Find<decltype(&::cos)>("cos");
    EXPECT_EQ(cosine(0.5), std::cos(0.5));
}

// What is missing is named, so that a program without the library says which one it lacks.
TEST(SharedLibrary, AMissingLibraryOrFunctionThrowsWithItsName) {
    try {
        const SharedLibrary missing("libcorvane-missing.so.1");
        // The expectation sits in the catch block, so without this line a load that wrongly
        // succeeded would pass.
        ADD_FAILURE() << "A library that does not exist loaded";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("libcorvane-missing.so.1"), std::string::npos) << error.what();
    }
    const SharedLibrary library("libm.so.6");
    try {
        library.Find<void (*)()>("corvane_no_such_function");
        ADD_FAILURE() << "A function that does not exist was found";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("corvane_no_such_function"), std::string::npos) << error.what();
        // A failed lookup names the library searched as well as the function.
        EXPECT_NE(std::string(error.what()).find("libm.so.6"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace corvane
