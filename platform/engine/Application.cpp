#include "platform/engine/Application.h"

#include <utility>

namespace engine {

namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
}  // namespace

const std::string& Application::PersistentDataPath() { return DataPath(); }

void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPath() = std::move(path);
}

}  // namespace engine
