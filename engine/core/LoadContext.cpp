/*
 * Tracks where a scene load stands and ties object ids to the references that name them. While
 * values are read, the field stack and object path give Fail its location, and DeferRef queues
 * references because their targets may not exist yet. ResolveRefs must run after the ids are
 * defined.
 */
#include "engine/core/detail/LoadContext.h"

namespace engine {

void LoadContext::Fail(const std::string& message) const {
    std::string text = "Scene file \"" + file_.string() + "\"";
    if (!objectPath_.empty()) text += ", object \"" + objectPath_ + "\"";
    const std::string field = fieldPath();
    if (!field.empty()) text += ", field \"" + field + "\"";
    text += ": " + message;
    throw SceneLoadError(text);
}

void LoadContext::PushField(const std::string& segment) { fieldStack_.push_back(segment); }

void LoadContext::PopField() {
    if (!fieldStack_.empty()) fieldStack_.pop_back();
}

// Segments "Items", "[2]" and "Name" give "Items[2].Name": an index joins without a dot.
std::string LoadContext::fieldPath() const {
    std::string path;
    for (const std::string& s : fieldStack_) {
        if (!path.empty() && !s.empty() && s.front() != '[') path += '.';
        path += s;
    }
    return path;
}

void LoadContext::OpenScope() {
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->parent = current_;
    current_ = scopes_.back().get();
}

void LoadContext::CloseScope() {
    // The scope stays in scopes_, since pending references still point to it.
    if (current_) current_ = current_->parent;
}

void LoadContext::DefineId(const std::string& id, GameObject* object) {
    if (!current_) OpenScope();
    // Only a repeat within one scope fails; an inner scope may reuse an outer id and hides it.
    if (!current_->ids.emplace(id, object).second) Fail("duplicate object id \"" + id + "\"");
}

void LoadContext::DeferRef(const std::string& id, std::function<void(GameObject*)> assign) {
    if (!current_) OpenScope();
    pending_.push_back(PendingRef{id, current_, objectPath_, fieldPath(), std::move(assign)});
}

void LoadContext::ResolveRefs() {
    for (PendingRef& ref : pending_) {
        GameObject* target = nullptr;
        for (Scope* s = ref.scope; s && !target; s = s->parent) {
            auto it = s->ids.find(ref.id);
            if (it != s->ids.end()) target = it->second;
        }
        // Restored before Fail and assign, because assign may call Fail too.
        objectPath_ = ref.objectPath;
        fieldStack_ = {ref.fieldPath};
        if (!target) Fail("reference to unknown object id \"" + ref.id + "\"");
        ref.assign(target);
    }
    pending_.clear();
    fieldStack_.clear();
    objectPath_.clear();
}

}  // namespace engine
