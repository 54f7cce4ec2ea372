#pragma once
// Tests that need OpenGL (a headless context, SDL's offscreen window) skip
// themselves on a machine without it, so that a developer's machine without
// Mesa still runs the rest. Where ROOMY_REQUIRE_GL is set (CI sets it), a
// missing GL fails them instead: there a skip would hide a broken GL path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace roomy_test {

inline bool GlRequired() {
    const char* value = std::getenv("ROOMY_REQUIRE_GL");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace roomy_test

// Stands where GTEST_SKIP() would, message included: `ROOMY_SKIP_WITHOUT_GL() << "why";`
#define ROOMY_SKIP_WITHOUT_GL()                                                                                    \
    return ::testing::internal::AssertHelper(::roomy_test::GlRequired() ? ::testing::TestPartResult::kFatalFailure \
                                                                        : ::testing::TestPartResult::kSkip,        \
                                             __FILE__, __LINE__,                                                   \
                                             ::roomy_test::GlRequired() ? "OpenGL is missing (ROOMY_REQUIRE_GL)"   \
                                                                        : "") = ::testing::Message()
