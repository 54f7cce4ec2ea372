/*
 * Copies process-wide state into members when constructed and writes it back on each Restore.
 * Restore is const and consumes nothing, so one snapshot can serve any number of later runs. Store
 * files are held in memory as raw bytes, while the simulated ad networks and the quit request are
 * reset instead of being restored from a copy.
 */
#include "app/ProcessStartState.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/GlobalFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/detail/NetworkReachability.h"
#include "engine/render/Screen.h"
#include "engine/services/ads/detail/AdNetwork.h"

namespace roomy {

ProcessStartState::ProcessStartState(std::vector<std::filesystem::path> storeFiles)
    : networkOverride_(engine::NetworkReachability::currentOverride()),
      dataPath_(engine::Application::dataPath()),
      targetFrameRate_(engine::Application::targetFrameRate()),
      sleepTimeout_(engine::Application::sleepTimeout()),
      identifier_(engine::Application::identifier()),
      screenWidth_(engine::Screen::width),
      screenHeight_(engine::Screen::height) {
    for (const engine::GlobalFlag* flag : engine::AllGlobals()) {
        // A flag without a setter is left out, because Restore would have no way to write it back.
        if (flag->set) globals_.emplace_back(flag->name, flag->get());
    }
    for (const auto& [network, fill] : engine::AdReadiness::All()) adFills_.emplace_back(network, fill);
    for (std::filesystem::path& file : storeFiles) {
        StoreFile store{std::move(file), std::nullopt};
        // With no file the text stays nullopt, while an existing empty file gives an empty string.
        // Restore tells the two apart: it removes the first and rewrites the second.
        if (std::ifstream in{store.path, std::ios::binary}) {
            std::ostringstream text;
            text << in.rdbuf();
            store.text = text.str();
        }
        stores_.push_back(std::move(store));
    }
}

void ProcessStartState::Restore() const {
    for (const auto& [name, value] : globals_) {
        const engine::GlobalFlag* flag = engine::FindGlobal(name);
        if (!flag || !flag->set) continue;
        // Written back as `set global` reads it.
        try {
            // dump() would put quotes around a string, so a string value abc goes in as abc, while
            // a number or boolean goes in as its JSON text.
            flag->set(value.is_string() ? value.get<std::string>() : value.dump());
        } catch (const std::exception& e) {
            engine::Log::Error("Scripts: the global " + name + " cannot be put back (" + e.what() + ")");
        }
    }
    engine::NetworkReachability::SetOverride(networkOverride_);
    // Cleared first, so fills that a script added for networks outside the snapshot disappear as
    // well.
    engine::AdReadiness::Clear();
    for (const auto& [network, fill] : adFills_) engine::AdReadiness::Set(network, fill);
    // The simulated networks keep what they loaded and the calls they have yet to make.
    engine::AdNetwork::ResetAll();
    engine::Application::SetDataPath(dataPath_);
    engine::Application::ResetQuit();
    engine::Application::SetTargetFrameRate(targetFrameRate_);
    engine::Application::SetSleepTimeout(sleepTimeout_);
    engine::Application::SetIdentifier(identifier_);
    engine::Screen::width = screenWidth_;
    engine::Screen::height = screenHeight_;

    for (const StoreFile& store : stores_) {
        std::error_code ec;
        if (!store.text) {
            // The error code keeps a file that never appeared from throwing.
            std::filesystem::remove(store.path, ec);
            continue;
        }
        std::ofstream out(store.path, std::ios::binary | std::ios::trunc);
        out << *store.text;
        if (!out) engine::Log::Error("Scripts: cannot put back " + store.path.string());
    }
}

}  // namespace roomy
