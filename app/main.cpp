// roomy: the game. Windowed by default; --headless runs without a display,
// optionally driven by an automation script.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>
#include <optional>
#include <string>

#include "app/ContentCheck.h"
#include "app/ContentLocation.h"
#include "app/CrashReport.h"
#include "app/Host.h"
#include "app/ScriptBatch.h"
#include "app/SizeOption.h"
#include "engine/core/Log.h"
#include "engine/platform/detail/LargeBlockReuse.h"

// Prepares the process first, then turns the command line into a HostOptions and hands control to
// one of three endings. A content check comes first and needs no host, a list of scripts comes
// second and goes to RunScriptFiles, and otherwise a single Host is started and run. The options
// object is shared by all of them, so everything must be parsed before the first branch. Whatever
// the chosen ending returns becomes the exit code.
int main(int argc, char** argv) {
    engine::KeepLargeBlocksForReuse();
    roomy::crash_report::Install(argc, argv);
    CLI::App cli{"Roomy: furnish rooms, tidy messy ones, beat the clock."};
    roomy::HostOptions options;
    // Set before parsing, so --content-dir replaces it only when given, and a bare --check-content
    // has a folder to fall back on.
    options.contentDir = roomy::DefaultContentDir();
    std::vector<std::filesystem::path> scripts;
    cli.add_flag("--headless", options.headless, "Run without a window (fixed frame time, no display needed)");
    // expected(1) ties one path to each --script, and TakeAll keeps every occurrence in the order
    // given.
    cli.add_option("--script", scripts,
                   "Automation script to run (implies --headless); given several times, each runs in turn "
                   "as a separate run would start")
        ->check(CLI::ExistingFile)
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--scene", options.scene, "Start in this scene instead of the first one of the build list");
    cli.add_option("--data-dir", options.dataDir,
                   "Where preferences and screenshots go (default $XDG_DATA_HOME/roomy)");
    cli.add_option("--content-dir", options.contentDir, "Game content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--frames", options.frames, "Stop after this many frames");
    cli.add_option("--fixed-dt", options.fixedDt, "Headless frame duration in seconds")
        ->check(CLI::Range(0.0001f, 1.0f));
    // A ValidationError thrown here surfaces through CLI11_PARSE as an ordinary usage error.
    // sizeGiven tells an explicit 1280x720 apart from the identical default, which width and
    // height alone could not do.
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               std::string error;
               const std::optional<roomy::ScreenSize> size = roomy::ParseScreenSize(text, error);
               if (!size) throw CLI::ValidationError("--size", error);
               options.width = size->width;
               options.height = size->height;
               options.sizeGiven = true;
           },
           "Screen size WIDTHxHEIGHT in pixels (default 1280x720): headless, the screen; in a window, "
           "its size for this run instead of the remembered one")
        ->type_name("WxH");
    cli.add_flag("--offline", options.offline, "Report the network as unreachable");
    cli.set_version_flag("--version", "roomy " ROOMY_VERSION);
    cli.add_flag("--dev", options.developer, "Developer mode: the K key wipes all stored progress");
    std::string checkDir;
    // The option pointer is kept because an empty checkDir cannot tell a bare --check-content from
    // one that was not given.
    CLI::Option* check = cli.add_option("--check-content", checkDir,
                                        "Read every scene and prefab of DIR (default: the content folder), "
                                        "list each problem and exit 1 if there is one")
                             ->expected(0, 1);
    // Returns from main on a bad command line, and also after --help or --version, so nothing
    // below runs then.
    CLI11_PARSE(cli, argc, argv);

    // Tested before the scripts, so --check-content wins when both are given.
    if (*check)
        return roomy::CheckContent(checkDir.empty() ? options.contentDir : std::filesystem::path(checkDir), std::cout);

    // Each script decides when frames run; its set-up commands come before its first frame.
    if (!scripts.empty()) return roomy::RunScriptFiles(options, scripts, std::cout);
    roomy::Host host(options);
    if (!host.Start()) {
        std::cerr << "roomy: could not start; see the errors above\n";
        return 2;
    }
    return host.Run();
}
