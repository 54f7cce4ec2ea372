#pragma once
// The scenes of the game in build order (content/build.json); index 0 is the
// scene the platform loads at launch.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class BuildList {
public:
    // Reads {"scenes": ["First", "MainMenu", ...]}; on failure returns false and sets `error`.
    bool Load(const std::filesystem::path& file, std::string& error);
    void Set(std::vector<std::string> scenes) { scenes_ = std::move(scenes); }

    // -1 when the scene is not in the list.
    int IndexOf(const std::string& name) const;
    // Null for an index outside the list.
    const std::string* NameAt(int index) const;
    int size() const { return static_cast<int>(scenes_.size()); }
    const std::vector<std::string>& scenes() const { return scenes_; }

private:
    std::vector<std::string> scenes_;
};

}  // namespace engine
