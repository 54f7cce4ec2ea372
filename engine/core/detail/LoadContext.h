#pragma once
// State of one scene-file load: where in the file we are (for messages), the
// object ids seen so far and the references waiting for them.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// A content error: the file, the object path and the field it was found in.
class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(const std::string& what) : std::runtime_error(what) {}
};

class LoadContext {
public:
    explicit LoadContext(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }

    // Throws SceneLoadError naming the file, the current object and field.
    [[noreturn]] void Fail(const std::string& message) const;

    // Where the loader is, for messages.
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& objectPath() const { return objectPath_; }
    void PushField(const std::string& segment);
    void PopField();
    std::string fieldPath() const;

    // Ids are scoped: a prefab instance opens a scope, so ids inside a prefab
    // never clash with the scene's, and references look inner scopes first.
    void OpenScope();
    void CloseScope();
    void DefineId(const std::string& id, GameObject* object);
    // Records a reference to resolve once every object exists.
    void DeferRef(const std::string& id, std::function<void(GameObject*)> assign);
    // Resolves every recorded reference; fails on the first dangling one.
    void ResolveRefs();

private:
    struct Scope {
        std::unordered_map<std::string, GameObject*> ids;
        Scope* parent = nullptr;
    };
    struct PendingRef {
        std::string id;
        Scope* scope;
        std::string objectPath;
        std::string fieldPath;
        std::function<void(GameObject*)> assign;
    };

    std::filesystem::path file_;
    std::string objectPath_;
    std::vector<std::string> fieldStack_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    Scope* current_ = nullptr;
    std::vector<PendingRef> pending_;
};

// RAII for LoadContext::PushField/PopField.
class FieldScope {
public:
    FieldScope(LoadContext& context, const std::string& segment) : context_(context) { context_.PushField(segment); }
    ~FieldScope() { context_.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& context_;
};

}  // namespace engine
