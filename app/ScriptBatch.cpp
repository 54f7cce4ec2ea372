/*
 * Runs each script in its own headless Host, one after another in the same process. The
 * process-wide state is read before the first Host exists and put back before every later one, so
 * the order of these steps matters.
 */
#include "app/ScriptBatch.h"

#include <ostream>

#include "app/ProcessStartState.h"
#include "app/ScriptRunner.h"
#include "engine/platform/detail/DataDirectory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/backend/detail/HeadlessBackend.h"

namespace roomy {

namespace {

// The kept backend (and its GL context) goes before the process's static teardown.
struct KeptBackendScope {
    KeptBackendScope() { engine::backend::KeepHeadlessBackends(true); }
    ~KeptBackendScope() { engine::backend::KeepHeadlessBackends(false); }
    KeptBackendScope(const KeptBackendScope&) = delete;
    KeptBackendScope& operator=(const KeptBackendScope&) = delete;
};

}  // namespace

int RunScriptFiles(const HostOptions& options, const std::vector<std::filesystem::path>& scripts, std::ostream& out) {
    const std::filesystem::path dataDir = options.dataDir.empty() ? engine::DataDirectory::Default() : options.dataDir;
    const ProcessStartState start({dataDir / "prefs.json", dataDir / engine::SettingsStore::kFileName});
    const KeptBackendScope keep;
    int first = kScriptPassed;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        if (i > 0) start.Restore();
        HostOptions run = options;
        run.headless = true;
        run.script = scripts[i];
        int status = kScriptPassed;
        {
            // The block destroys the host before the next Restore rewrites the store files.
            Host host(run);
            status = RunScriptFile(host, scripts[i], out);
        }
        // A failure does not stop the batch, but the first one decides the result: statuses 0, 2,
        // 1 return 2.
        if (first == kScriptPassed) first = status;
    }
    return first;
}

}  // namespace roomy
