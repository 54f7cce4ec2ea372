#pragma once
// Selectors name one object of the loaded scenes for automation scripts (and
// for any layer that adds script commands):
//
//   "Name"            the first object of that name anywhere, in hierarchy order;
//                     among several of that name an active one goes first
//   "Parent/Child"    a path of names from a root object; when no root starts
//                     the path, the first object anywhere that does. A segment
//                     [i] is the child at position i: "Level 4/[0]"
//   #Tag              the first object with that tag
//   Type              the first object with a component of that registered type
//   Type[field=value] the first object whose component of that type has the
//                     field equal to value (compared as `expect field` does)
//
// Unlike the game's own lookups, selectors find inactive objects too. The
// quoted forms are names; the bare forms are tags and types.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace roomy {

class Selector {
public:
    enum class Kind { Path, Tag, Type, TypeField };

    // `text` as a script token: quoted (a name or path) or bare (#Tag, Type,
    // Type[field=value]). Types and fields must be registered. nullopt with
    // `error` for anything else.
    static std::optional<Selector> Parse(std::string_view text, bool quoted, std::string& error);
    // The same from selector text as written in a script, quotes included for names.
    static std::optional<Selector> Parse(std::string_view written, std::string& error);

    // The first matching object of the world's loaded scenes; null when none.
    engine::GameObject* Resolve(const engine::World& world) const;

    Kind kind() const { return kind_; }
    // As written in a script.
    std::string ToString() const;

private:
    struct Segment {
        std::string name;
        int index = -1;  // >= 0 for [i]
    };
    engine::GameObject* Descend(engine::GameObject& from, std::size_t segment) const;
    bool Matches(const engine::GameObject& object) const;

    Kind kind_ = Kind::Path;
    std::vector<Segment> path_;
    std::string tag_;
    std::string type_;
    std::string field_;
    nlohmann::json value_;
    std::string valueText_;
};

// The first component of the registered type `typeName` (or a type deriving from
// it) that is enabled on an object active in the hierarchy, in hierarchy order.
engine::Component* FirstActiveComponent(const engine::World& world, std::string_view typeName);

}  // namespace roomy
