#include "app/ScriptRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/Host.h"

namespace roomy {

int RunScriptFile(Host& host, const std::filesystem::path& script, std::ostream& out) {
    std::ifstream in(script);
    if (!in) {
        out << script.string() << ": cannot read the script\n";
        return kScriptError;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunScriptText(host, text.str(), script.string(), out);
}

int RunScriptText(Host& host, const std::string&, const std::string&, std::ostream&) {
    if (!host.Start()) return kScriptError;
    return host.Run();
}

}  // namespace roomy
