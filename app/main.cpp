// roomy: the game. Windowed by default; --headless runs without a display,
// optionally driven by an automation script.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "app/ContentCheck.h"
#include "app/ContentLocation.h"
#include "app/CrashReport.h"
#include "app/Host.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/LargeBlockReuse.h"

int main(int argc, char** argv) {
    engine::KeepLargeBlocksForReuse();
    roomy::crash_report::Install(argc, argv);
    CLI::App cli{"Roomy: furnish rooms, tidy messy ones, beat the clock."};
    roomy::HostOptions options;
    options.contentDir = roomy::DefaultContentDir();
    std::string script;
    cli.add_flag("--headless", options.headless, "Run without a window (fixed frame time, no display needed)");
    cli.add_option("--script", script, "Automation script to run (implies --headless)")->check(CLI::ExistingFile);
    cli.add_option("--scene", options.scene, "Start in this scene instead of the first one of the build list");
    cli.add_option("--data-dir", options.dataDir,
                   "Where preferences and screenshots go (default $XDG_DATA_HOME/roomy)");
    cli.add_option("--content-dir", options.contentDir, "Game content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--frames", options.frames, "Stop after this many frames");
    cli.add_option("--fixed-dt", options.fixedDt, "Headless frame duration in seconds")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_flag("--offline", options.offline, "Report the network as unreachable");
    cli.set_version_flag("--version", "roomy " ROOMY_VERSION);
    cli.add_flag("--dev", options.developer, "Developer mode: the K key wipes all stored progress");
    std::string checkDir;
    CLI::Option* check = cli.add_option("--check-content", checkDir,
                                        "Read every scene and prefab of DIR (default: the content folder), "
                                        "list each problem and exit 1 if there is one")
                             ->expected(0, 1);
    CLI11_PARSE(cli, argc, argv);

    if (*check)
        return roomy::CheckContent(checkDir.empty() ? options.contentDir : std::filesystem::path(checkDir), std::cout);

    if (!script.empty()) {
        options.headless = true;
        options.script = script;
    }
    roomy::Host host(options);
    if (!options.script.empty()) {
        // The script decides when frames run; set-up commands come before the first frame.
        return roomy::RunScriptFile(host, options.script, std::cout);
    }
    if (!host.Start()) {
        std::cerr << "roomy: could not start; see the errors above\n";
        return 2;
    }
    return host.Run();
}
