// SDL2 opened at run time: the installed library is the one copy in the
// process, and a library that is missing or is not SDL2 is refused with the
// reason, naming the entry point it lacks.
#include "engine/platform/detail/SdlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace roomy_test {
namespace {

using engine::SdlLibrary;

TEST(SdlLibraryTest, TheInstalledLibraryLoadsOnceAsTheProcessesOwnCopy) {
    std::string error;
    const SdlLibrary* sdl = SdlLibrary::Get(error);
    ASSERT_NE(sdl, nullptr) << error;
    EXPECT_EQ(SdlLibrary::Get(error), sdl);
    // This program links SDL2 too; SDL2_mixer does the same. A second copy would
    // keep state of its own: a hint set through the table must be seen by both.
    ASSERT_EQ(sdl->SetHint("ROOMY_TEST_HINT", "through the table"), SDL_TRUE);
    const char* seen = SDL_GetHint("ROOMY_TEST_HINT");
    ASSERT_NE(seen, nullptr);
    EXPECT_STREQ(seen, "through the table");
    sdl->ResetHint("ROOMY_TEST_HINT");
}

struct BadLibraryCase {
    const char* file;
    const char* reasonMentions;
};
void PrintTo(const BadLibraryCase& c, std::ostream* os) { *os << c.file; }

class SdlLibraryRefusal : public ::testing::TestWithParam<BadLibraryCase> {};

TEST_P(SdlLibraryRefusal, GivesNoLibraryAndSaysWhy) {
    std::string error;
    EXPECT_EQ(SdlLibrary::Load(GetParam().file, error), nullptr);
    EXPECT_NE(error.find(GetParam().reasonMentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, SdlLibraryRefusal,
                         ::testing::Values(BadLibraryCase{"libroomy-no-such-sdl2.so.0", "libroomy-no-such-sdl2.so.0"},
                                           BadLibraryCase{"libm.so.6", "no SDL_InitSubSystem in SDL2"},
                                           // Every entry point but one, far down the list: the one missing is named.
                                           BadLibraryCase{ROOMY_FAKE_SDL2, "no SDL_GL_SwapWindow in SDL2"}));

}  // namespace
}  // namespace roomy_test
