#pragma once
// Exceptions the engine's guard understands. Game code throws them (or lets
// `Ref<T>` and `std::vector::at` throw them) to end the operation it is in;
// the engine logs one line and goes on with the next callback.
#include <stdexcept>
#include <string>

namespace engine {

// A scene reference that was never set, or whose object has been destroyed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
