#pragma once
// `roomy --check-content [DIR]`: reads a content folder as the game will, so a
// broken file is found before a player meets it.
#include <filesystem>
#include <ostream>

namespace roomy {

// Reads the build list, every scene it names, every prefab of prefabs/ and every
// model (.glb) under models/, with every reference and asset path resolved, in a headless host whose data goes
// to a scratch folder. Writes one line per problem to `out` (the loader's
// message: file, object path, field and what is wrong) and a summary line.
// Returns 0 when everything reads, 1 when something does not, 2 when the
// folder cannot be checked at all.
int CheckContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace roomy
