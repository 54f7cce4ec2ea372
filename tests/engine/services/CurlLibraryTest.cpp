// libcurl opened at run time: the real library with every entry point, and the
// reasons given when a file is missing or is not libcurl.
#include "engine/services/detail/CurlLibrary.h"

#include <gtest/gtest.h>

namespace roomy_test {
namespace {

using engine::CurlLibrary;

TEST(CurlLibraryTest, TheInstalledLibraryLoadsOnceWithEveryEntryPoint) {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Get(error);
    ASSERT_NE(curl, nullptr) << error;
    EXPECT_EQ(CurlLibrary::Get(error), curl);
    // The set-up worked: a handle can be made and freed.
    CURL* easy = curl->easy_init();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl->easy_setopt(easy, CURLOPT_USERAGENT, "Roomy"), CURLE_OK);
    curl->easy_cleanup(easy);
}

struct BadLibraryCase {
    const char* file;
    const char* reasonMentions;
    friend void PrintTo(const BadLibraryCase& c, std::ostream* os) { *os << c.file; }
};

class CurlLibraryRefusal : public ::testing::TestWithParam<BadLibraryCase> {};

TEST_P(CurlLibraryRefusal, GivesNoLibraryAndSaysWhy) {
    std::string error;
    EXPECT_EQ(CurlLibrary::Load(GetParam().file, error), nullptr);
    EXPECT_NE(error.find(GetParam().reasonMentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, CurlLibraryRefusal,
                         ::testing::Values(BadLibraryCase{"libroomy-no-such-curl.so.4", "libroomy-no-such-curl.so.4"},
                                           BadLibraryCase{"libm.so.6", "no curl_easy_init in libcurl"}));

}  // namespace
}  // namespace roomy_test
