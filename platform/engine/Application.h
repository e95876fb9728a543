#pragma once

#include <string>

namespace engine {

// What the phone's application object tells the game: where its private files live.
class Application {
public:
    // The folder path as the platform reports it, without a trailing separator.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
