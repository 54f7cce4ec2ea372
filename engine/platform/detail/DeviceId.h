#pragma once
// The device identifier: 128 random bits as 32 lowercase hex digits, made once and
// kept in the file "device-id" of the data directory, so later runs report the same id.
#include <filesystem>
#include <string>

namespace engine {

class DeviceId {
public:
    explicit DeviceId(std::filesystem::path dataDirectory);

    // Reads the file on first use; a missing, unreadable or malformed file is
    // replaced with a new id (one log line unless the file was simply missing).
    // If the new id cannot be written it is still used for this run.
    const std::string& Get();

    const std::filesystem::path& file() const { return file_; }

    static std::string Generate();
    static bool IsWellFormed(const std::string& id);

    static constexpr const char* kFileName = "device-id";

private:
    std::filesystem::path file_;
    std::string id_;
};

}  // namespace engine
