/*
 * Turns the text of a script's selector into a checked Selector, then uses it to find an object in
 * a running world. Parsing sorts the text into an object path, a tag, a component type, or a type
 * with a field value, and reports malformed text through an error string before any world is
 * searched. Resolving walks the loaded scenes on each call: tags and types test objects one by
 * one, while paths descend by child name or index. A separate lookup by type name returns a
 * component and accepts only active, enabled ones.
 */
#include "app/Selector.h"

#include "app/ScriptParser.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace roomy {
namespace {

// The colon is accepted so that a qualified type name such as a::B passes as one identifier.
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

bool IsIdentifier(std::string_view s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s) {
        if (!IsNameChar(c)) return false;
    }
    return true;
}

// Walks objects in hierarchy order (scenes in load order, depth first) until `visit` returns true.
template <class F>
engine::GameObject* FindInHierarchy(engine::Transform& t, F& visit) {
    if (visit(t.gameObject())) return &t.gameObject();
    for (engine::Transform* child : t.children()) {
        if (engine::GameObject* hit = FindInHierarchy(*child, visit)) return hit;
    }
    return nullptr;
}

// Inactive objects are visited too, so a caller that cares about visibility must test it in
// `visit`. A visitor can also return false throughout and gather results in its captures, which
// makes this a full walk.
template <class F>
engine::GameObject* FindFirst(const engine::World& world, F&& visit) {
    for (const auto& scene : world.scenes()) {
        for (engine::Transform* root : scene->rootTransforms()) {
            if (engine::GameObject* hit = FindInHierarchy(*root, visit)) return hit;
        }
    }
    return nullptr;
}

// A registered type that is not a component gets the same error as an unknown name. On success
// `error` is left untouched.
const engine::TypeInfo* ComponentType(std::string_view name, std::string& error) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
    if (!type || !type->isComponent) {
        error = "unknown component type \"" + std::string(name) + "\"";
        return nullptr;
    }
    return type;
}

}  // namespace

// The surrounding quotes decide the kind: quoted text is a path, anything else a tag or type. The
// tokenizer takes the quotes off, and the token count rejects text that starts and ends with a
// quote but holds several tokens. A lone quote character is too short for this branch and fails
// later as a bad identifier.
std::optional<Selector> Selector::Parse(std::string_view written, std::string& error) {
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"') {
        std::vector<ScriptToken> tokens;
        if (!TokenizeLine(written, tokens, error)) return std::nullopt;
        if (tokens.size() != 1) {
            error = "bad selector " + std::string(written);
            return std::nullopt;
        }
        return Parse(tokens[0].text, true, error);
    }
    return Parse(written, false, error);
}

std::optional<Selector> Selector::Parse(std::string_view text, bool quoted, std::string& error) {
    Selector s;
    if (quoted) {
        s.kind_ = Kind::Path;
        std::size_t start = 0;
        // Cuts the path at each slash, so Panel/[2]/Label gives the name Panel, the index 2 and
        // the name Label. Empty text, a doubled slash and a leading or trailing slash all produce
        // an empty part and are refused.
        while (true) {
            const std::size_t slash = text.find('/', start);
            const std::string_view part = text.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                             : slash - start);
            if (part.empty()) {
                error = "empty name in the path \"" + std::string(text) + "\"";
                return std::nullopt;
            }
            Segment segment;
            // Three characters are the least that can hold a digit, so [] is taken as an ordinary
            // name, while [x] is an error and not a name.
            if (part.size() >= 3 && part.front() == '[' && part.back() == ']') {
                const std::string_view digits = part.substr(1, part.size() - 2);
                // At most six digits means at most 999999, which fits an int, so std::stoi below
                // cannot throw.
                bool allDigits = digits.size() <= 6;
                for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
                if (!allDigits) {
                    error = "bad child index " + std::string(part) + " in \"" + std::string(text) + "\"";
                    return std::nullopt;
                }
                segment.index = std::stoi(std::string(digits));
                // Resolve looks up the first segment by name, so an index is allowed only after
                // it.
                if (s.path_.empty()) {
                    error = "the path \"" + std::string(text) + "\" must start with an object name";
                    return std::nullopt;
                }
            } else {
                segment.name = std::string(part);
            }
            s.path_.push_back(std::move(segment));
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return s;
    }

    if (!text.empty() && text.front() == '#') {
        s.kind_ = Kind::Tag;
        s.tag_ = std::string(text.substr(1));
        if (s.tag_.empty()) {
            error = "a tag selector needs a tag after #";
            return std::nullopt;
        }
        return s;
    }

    const std::size_t bracket = text.find('[');
    const std::string_view typeName = text.substr(0, bracket);
    if (!IsIdentifier(typeName)) {
        error = "bad selector " + std::string(text) + " (object names go in double quotes, tags after #)";
        return std::nullopt;
    }
    // The type is checked while parsing, so it must already be registered at that point.
    const engine::TypeInfo* type = ComponentType(typeName, error);
    if (!type) {
        error += " (object names go in double quotes)";
        return std::nullopt;
    }
    s.type_ = std::string(typeName);
    if (bracket == std::string_view::npos) {
        s.kind_ = Kind::Type;
        return s;
    }

    s.kind_ = Kind::TypeField;
    if (text.back() != ']') {
        error = "bad selector " + std::string(text) + ": expected Type[field=value]";
        return std::nullopt;
    }
    // The closing bracket was checked above, so the length cannot wrap below zero. For Door[id=3]
    // the size is 10 and the bracket is at 4, giving 4 characters from position 5: id=3.
    const std::string_view inside = text.substr(bracket + 1, text.size() - bracket - 2);
    // Only the first equals sign splits, so a=b=c means field a with the value text b=c.
    const std::size_t eq = inside.find('=');
    if (eq == std::string_view::npos) {
        error = "bad selector " + std::string(text) + ": expected Type[field=value]";
        return std::nullopt;
    }
    s.field_ = std::string(inside.substr(0, eq));
    if (!type->FindField(s.field_)) {
        error = s.type_ + " has no field \"" + s.field_ + "\"";
        return std::nullopt;
    }
    s.valueText_ = std::string(inside.substr(eq + 1));
    if (s.valueText_.empty()) {
        error = "bad selector " + std::string(text) + ": no value after =";
        return std::nullopt;
    }
    // The value is parsed once here for matching, while valueText_ keeps the written form for
    // ToString.
    std::optional<nlohmann::json> value = ParseLiteral(ScriptToken{s.valueText_, false}, error);
    if (!value) return std::nullopt;
    s.value_ = std::move(*value);
    return s;
}

// `segment` is the next path step to take from `from`; when none are left, `from` is the answer.
// Name steps backtrack: for A/B/C with two children named B, a first B without a C returns null
// and the second is tried. An index step has just one candidate, and an index past the last child
// gives null.
engine::GameObject* Selector::Descend(engine::GameObject& from, std::size_t segment) const {
    if (segment == path_.size()) return &from;
    const Segment& step = path_[segment];
    const engine::Transform& t = from.transform();
    if (step.index >= 0) {
        if (static_cast<std::size_t>(step.index) >= t.childCount()) return nullptr;
        return Descend(t.children()[static_cast<std::size_t>(step.index)]->gameObject(), segment + 1);
    }
    for (engine::Transform* child : t.children()) {
        if (child->gameObject().name != step.name) continue;
        if (engine::GameObject* hit = Descend(child->gameObject(), segment + 1)) return hit;
    }
    return nullptr;
}

bool Selector::Matches(const engine::GameObject& object) const {
    switch (kind_) {
        case Kind::Path: return false;  // paths are resolved by Descend
        case Kind::Tag: return object.tag == tag_;
        case Kind::Type: return object.GetComponent(type_) != nullptr;
        // An object may carry several components of the type, and one matching value is enough.
        // IsA lets derived types count, and the field is looked up on the component's actual type.
        case Kind::TypeField:
            for (const auto& c : object.components()) {
                if (!c->type().IsA(type_)) continue;
                const engine::FieldInfo* field = c->type().FindField(field_);
                const void* raw = static_cast<const engine::Component*>(c.get());
                if (field && ValuesMatch(value_, field->write(raw))) return true;
            }
            return false;
    }
    return false;
}

engine::GameObject* Selector::Resolve(const engine::World& world) const {
    if (kind_ != Kind::Path) {
        return FindFirst(world, [this](engine::GameObject& o) { return Matches(o); });
    }
    const std::string& first = path_.front().name;
    // A longer path is first tried from the scene roots, and a hit there wins whether or not it is
    // active. Only when that fails may the path start at any depth. A single name skips this step,
    // so visibility decides between objects sharing it.
    if (path_.size() > 1) {
        for (const auto& scene : world.scenes()) {
            for (engine::Transform* root : scene->rootTransforms()) {
                if (root->gameObject().name != first) continue;
                if (engine::GameObject* hit = Descend(root->gameObject(), 1)) return hit;
            }
        }
    }
    // Several objects may share a name (a "MenuButton" on the pause panel and
    // one on the completion panel): the one the player can see wins, else the first.
    engine::GameObject* firstHidden = nullptr;
    engine::GameObject* found = nullptr;
    // The result of FindFirst is ignored because it would be the object where the path starts,
    // while the wanted one is `hit` at its end. Returning false for an inactive hit keeps the
    // search going for a visible one.
    FindFirst(world, [&](engine::GameObject& o) {
        if (o.name != first) return false;
        engine::GameObject* hit = Descend(o, 1);
        if (!hit) return false;
        if (hit->activeInHierarchy()) {
            found = hit;
            return true;
        }
        if (!firstHidden) firstHidden = hit;
        return false;
    });
    return found ? found : firstHidden;
}

// Gives back the script notation, with index steps in brackets again, as in "Panel/[2]".
std::string Selector::ToString() const {
    switch (kind_) {
        case Kind::Path: {
            std::string out = "\"";
            for (std::size_t i = 0; i < path_.size(); ++i) {
                if (i) out += '/';
                out += path_[i].index >= 0 ? "[" + std::to_string(path_[i].index) + "]" : path_[i].name;
            }
            return out + "\"";
        }
        case Kind::Tag: return "#" + tag_;
        case Kind::Type: return type_;
        case Kind::TypeField: return type_ + "[" + field_ + "=" + valueText_ + "]";
    }
    return {};
}

// Unlike a type selector, this passes over inactive objects and disabled components, and it
// accepts derived types. The component is passed out through `found` because FindFirst yields only
// the object. The result is null if nothing qualifies, and the object keeps ownership.
engine::Component* FirstActiveComponent(const engine::World& world, std::string_view typeName) {
    engine::Component* found = nullptr;
    FindFirst(world, [&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled() && c->type().IsA(typeName)) {
                found = c.get();
                return true;
            }
        }
        return false;
    });
    return found;
}

}  // namespace roomy
