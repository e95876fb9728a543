#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Host.h"

namespace {

int Usage() {
    std::cerr << "usage:\n"
                 "  gunsim play [--scenario FILE|-] [--data-dir DIR] [--trace FILE] [--realtime]\n";
    return 2;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gunsim";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/gunsim";
    return "gunsim-data";
}

int Play(const std::vector<std::string>& args) {
    HostOptions options;
    options.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--scenario" || arg == "--data-dir" || arg == "--trace") {
            const std::string* v = value();
            if (!v) {
                std::cerr << "gunsim: " << arg << " needs a value\n";
                return 2;
            }
            (arg == "--scenario" ? options.scenario : arg == "--data-dir" ? options.dataDir : options.tracePath) = *v;
        } else {
            std::cerr << "gunsim: unknown option " << arg << "\n";
            return Usage();
        }
    }
    Host host(options, std::cout);
    return host.Play();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "play") return Play(args);
    return Usage();
}
