/*
 * Holds the data path and the quit request in process-wide statics built on first use; OpenURL and
 * Quit open or end nothing themselves but leave a trace record and, for Quit, a flag to be polled.
 */
#include "platform/engine/Application.h"

#include <utility>

#include "platform/engine/Trace.h"

namespace engine {

namespace {
bool& QuitFlag() {
    static bool requested = false;
    return requested;
}
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    return DataPath();
}

// Strips every trailing slash but keeps a lone one, so "/data//" becomes "/data" while "/" stays
// the root.
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPath() = std::move(path);
}

void Application::OpenURL(const std::string& url) {
    Trace::Record("application", "open-url", {{"url", url}});
}

void Application::Quit() {
    Trace::Record("application", "quit");
    QuitFlag() = true;
}

bool Application::QuitRequested() {
    return QuitFlag();
}

void Application::ClearQuitRequest() {
    QuitFlag() = false;
}

}  // namespace engine
