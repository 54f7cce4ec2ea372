#pragma once
// A scratch folder per test under the system's temporary folder, named after the
// process and the running test. A parameterised test's name holds a '/', which
// would nest the folder and leave its parent behind once the test removed it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace roomy_test {

inline std::filesystem::path ScratchDirFor(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
}

}  // namespace roomy_test
