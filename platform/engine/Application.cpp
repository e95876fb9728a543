#include "platform/engine/Application.h"

#include <utility>

#include "platform/engine/Trace.h"

namespace engine {

namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    return DataPath();
}

void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPath() = std::move(path);
}

void Application::OpenURL(const std::string& url) {
    Trace::Record("application", "open-url", {{"url", url}});
}

}  // namespace engine
