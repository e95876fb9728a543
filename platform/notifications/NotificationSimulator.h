#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/notifications/NotificationService.h"

namespace engine {

// Local notifications on the desktop. What is scheduled and what is on display is kept in the data
// folder ("notifications.json"), as the phone keeps it across runs; a notification moves from scheduled
// to on display once the device's local clock reaches its fire time (a repeating one is scheduled again
// at its first showing after now). A kept file is outside input: every number in it is checked for its
// range, a damaged file is kept aside (numbered) and the phone starts with nothing scheduled, and a file
// that cannot be read is left as it is and not written over. The permission is answered after a scripted
// delay of engine time, and a launch from a notification is scripted. Every call is recorded in the trace
// (source "notifications"). Like the phone's own service, the file is written after the calls rather than
// inside each: once at the start of the next frame for all the changes of a frame, and on the way out.
class NotificationSimulator final : public NotificationService {
  public:
    static constexpr std::string_view kFileName = "notifications.json";

    struct Options {
        std::string folder;  // empty: kept in memory only
        NotificationPermission answer = NotificationPermission::Allowed;
        double answerDelaySeconds = 1;
    };

    struct Entry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
    };

    explicit NotificationSimulator(Options options);
    ~NotificationSimulator() override;
    NotificationSimulator(const NotificationSimulator&) = delete;
    NotificationSimulator& operator=(const NotificationSimulator&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    int Send(const LocalNotification& notification, std::string_view channelId) override;
    std::shared_ptr<const NotificationPermissionRequest> RequestPermission() override;
    std::optional<NotificationIntent> LastIntent() const override;

    // ---- scripting ----
    void SetPermissionAnswer(NotificationPermission answer, double delaySeconds);
    // The app was opened by tapping this notification (scheduled or on display; 0: the first scheduled).
    // False when there is no such notification.
    bool LaunchFrom(int id);

    // ---- inspection ----
    std::vector<Entry> Scheduled() const;
    std::vector<Entry> Displayed() const;
    const std::map<std::string, NotificationChannel, std::less<>>& Channels() const { return channels_; }

    // The kept file of a data folder as JSON, fire times as local readings; an error text when it is
    // missing or unreadable.
    static std::variant<nlohmann::json, std::string> Inspect(const std::string& folder);

  private:
    struct Kept {
        int nextId = 1;
        std::vector<Entry> scheduled;
        std::vector<Entry> displayed;
    };
    struct NotRead {
        enum class Why {
            Missing,     // no file yet
            Damaged,     // content that is not a notifications file: kept aside, and a fresh start
            Unreadable,  // a permission, an I/O error or not a regular file: left as it is
        };
        Why why = Why::Missing;
        std::string problem;
    };
    static std::variant<Kept, NotRead> Read(const std::string& path);
    // Moves what is due onto the display, by the current local clock.
    void Refresh() const;
    // Notes that the file is behind; the write follows at the start of the next frame.
    void Save() const;
    void WriteFile() const;

    Options options_;
    mutable Kept kept_;
    mutable bool writeDue_ = false;
    bool keepFile_ = true;  // false while a file that could not be read must be left alone
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::optional<NotificationIntent> intent_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// "2026-03-11 15:00:00".
std::string FormatLocalReading(LocalTime time);

}  // namespace engine
