#pragma once

#include <memory>
#include <string>
#include <vector>

// One authored reminder text.
struct NotiContent {
    std::string Tittle;
    std::string Des;
};

// The authored texts of the thirty-day schedule (content/notifications.json).
class NotificationConfig {
  public:
    explicit NotificationConfig(std::vector<NotiContent> contents) : _notiContents(std::move(contents)) {}

    const std::vector<NotiContent>& NotiContents() const { return _notiContents; }

    // The authored asset; a file that cannot be read gives an empty list, with a warning.
    static std::shared_ptr<const NotificationConfig> LoadAuthored();
    // {"notifications": [{"title": ..., "text": ...}, ...]}; entries of another form are skipped with a
    // warning.
    static std::shared_ptr<const NotificationConfig> FromJson(const std::string& text,
                                                              const std::string& origin);

  private:
    std::vector<NotiContent> _notiContents;
};
