// The build list: scene names stay inside the content folder.
#include <gtest/gtest.h>

#include "../platform/ScratchDir.h"
#include "engine/core/detail/BuildList.h"

namespace roomy_test {
namespace {

using roomy_test::test_files::ScratchDir;
using roomy_test::test_files::WriteBytes;

// The name becomes the test's suffix, so it may hold only letters, digits and underscores. The
// problem is matched as a part of the error, not the whole text.
struct ListCase {
    const char* name;
    const char* scenes;    // the JSON array of scene names
    const char* problem;   // empty when the list loads
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class BuildListLoadTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(BuildListLoadTest, RefusesNamesThatLeaveTheContentFolder) {
    ScratchDir dir;
    WriteBytes(dir / "build.json", std::string(R"({"scenes": )") + GetParam().scenes + "}");
    engine::BuildList list;
    // Gives the list earlier contents, so a refused load can be shown to leave them alone.
    list.Set({"Before"});
    std::string error;
    const bool loaded = list.Load(dir / "build.json", error);
    const std::string problem = GetParam().problem;
    if (problem.empty()) {
        EXPECT_TRUE(loaded) << error;
        // Cases that load must therefore include "Menu" among their scenes.
        EXPECT_NE(list.IndexOf("Menu"), -1);
        return;
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(problem), std::string::npos) << error;
    EXPECT_EQ(list.scenes(), std::vector<std::string>{"Before"}) << "a refused list changes nothing";
}

// Looking for ".." at the front would not be enough: "rooms/../../Evil" enters a folder first and
// still ends up one level above the content folder. The value 1e400 is valid JSON syntax but
// exceeds the largest double, about 1.8e308, and must end in an ordinary error message.
INSTANTIATE_TEST_SUITE_P(
    Names, BuildListLoadTest,
    ::testing::Values(ListCase{"Plain", R"(["First", "Menu", "Gamplay"])", ""},
                      ListCase{"InAFolder", R"(["Menu", "rooms/Room 1"])", ""},
                      ListCase{"ClimbsOut", R"(["Menu", "../../outside/Evil"])",
                               R"(scene "../../outside/Evil": ".." is not allowed)"},
                      ListCase{"ClimbsOutHalfway", R"(["Menu", "rooms/../../Evil"])", R"(".." is not allowed)"},
                      ListCase{"Absolute", R"(["Menu", "/etc/passwd"])",
                               R"(scene "/etc/passwd": absolute paths are not allowed)"},
                      ListCase{"NumberBeyondADouble", R"(["Menu", 1e400])", "must be {\"scenes\": [names]}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomy_test
