#pragma once

#include <string>

namespace engine {

// What the phone's application object tells the game: where its private files live.
class Application {
  public:
    // The folder path as the platform reports it, without a trailing separator.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Hands a link (a web or store page, a mail) to the phone, which opens it in its own app. Recorded
    // (trace "application" "open-url").
    static void OpenURL(const std::string& url);
    // Asks the platform to end the app; the host sends the quit notice and ends the run. Recorded
    // (trace "application" "quit").
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine
