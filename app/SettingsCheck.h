#pragma once
// The content checker's look at settings.json: every section and key the game
// reads, with the type and range it takes. The game falls back to a default for
// a value it cannot use, so a typo or a wrong type would otherwise go unseen.
#include <filesystem>
#include <string>
#include <vector>

namespace roomy {

// One line per problem, naming the file and the key; empty when the file is
// sound or absent (every setting has a default).
std::vector<std::string> SettingsProblems(const std::filesystem::path& contentDir);

}  // namespace roomy
