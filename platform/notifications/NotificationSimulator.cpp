#include "platform/notifications/NotificationSimulator.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

constexpr std::string_view kSource = "notifications";
constexpr std::size_t kMaxFileBytes = 4 << 20;

class PermissionRequest final : public NotificationPermissionRequest {
  public:
    NotificationPermission Status() const override { return status; }
    NotificationPermission status = NotificationPermission::RequestPending;
};

nlohmann::json ToJson(const NotificationSimulator::Entry& entry) {
    const auto& n = entry.notification;
    nlohmann::json json = {{"id", entry.id},
                           {"channel", entry.channel},
                           {"title", n.title},
                           {"text", n.text},
                           {"small_icon", n.smallIcon},
                           {"large_icon", n.largeIcon},
                           {"fire_ticks", n.fireTime.time_since_epoch().count()},
                           {"fire_time", FormatLocalReading(n.fireTime)}};
    if (n.repeatInterval) json["repeat_ticks"] = n.repeatInterval->count();
    if (n.intentData) json["data"] = *n.intentData;
    return json;
}

// Every member checked for its type: a kept file is outside input.
std::optional<NotificationSimulator::Entry> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const auto number = [&](const char* key) -> std::optional<std::int64_t> {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<std::int64_t>();
    };
    const auto id = number("id");
    const auto fire = number("fire_ticks");
    const std::string* channel = text("channel");
    const std::string* title = text("title");
    const std::string* body = text("text");
    const std::string* small = text("small_icon");
    const std::string* large = text("large_icon");
    if (!id || !fire || !channel || !title || !body || !small || !large) return std::nullopt;
    NotificationSimulator::Entry entry;
    entry.id = static_cast<int>(*id);
    entry.channel = *channel;
    auto& n = entry.notification;
    n.title = *title;
    n.text = *body;
    n.smallIcon = *small;
    n.largeIcon = *large;
    n.fireTime = LocalTime(WallTicks(*fire));
    if (json.contains("repeat_ticks")) {
        const auto repeat = number("repeat_ticks");
        if (!repeat || *repeat <= 0) return std::nullopt;
        n.repeatInterval = WallTicks(*repeat);
    }
    if (json.contains("data")) {
        const std::string* data = text("data");
        if (!data) return std::nullopt;
        n.intentData = *data;
    }
    return entry;
}

std::string PathIn(const std::string& folder) {
    return folder + "/" + std::string(NotificationSimulator::kFileName);
}

}  // namespace

std::string_view ToString(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested:
            return "not-requested";
        case NotificationPermission::Allowed:
            return "allowed";
        case NotificationPermission::Denied:
            return "denied";
        case NotificationPermission::DeniedAndDontAskAgain:
            return "denied-forever";
        case NotificationPermission::RequestPending:
            return "pending";
    }
    return "pending";
}

std::string FormatLocalReading(LocalTime time) {
    const CalendarFields f = Fields(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return text;
}

std::shared_ptr<NotificationService> NotificationService::Current() {
    return ServiceSlot<NotificationService>::Get();
}

void NotificationService::SetCurrent(std::shared_ptr<NotificationService> service) {
    ServiceSlot<NotificationService>::Set(std::move(service));
}

NotificationSimulator::NotificationSimulator(Options options) : options_(std::move(options)) {
    if (options_.folder.empty()) return;
    auto read = Read(PathIn(options_.folder));
    if (auto* kept = std::get_if<Kept>(&read)) {
        kept_ = std::move(*kept);
        return;
    }
    const std::string& problem = std::get<std::string>(read);
    if (problem.empty()) return;  // no file yet
    // Damaged: kept aside for a look, and the phone starts with nothing scheduled.
    const std::string path = PathIn(options_.folder);
    std::error_code ec;
    std::filesystem::rename(path, path + ".damaged", ec);
    Log::Warning("Notifications: the kept notifications could not be read (" + problem +
                 "); starting with none");
}

std::variant<NotificationSimulator::Kept, std::string> NotificationSimulator::Read(const std::string& path) {
    const auto file = ReadWholeFile(path, kMaxFileBytes);
    if (file.status == FileReadStatus::NotFound) return std::string();
    if (!file.ok()) return file.message;
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    auto parsed = ParseBoundedJson(text, {kMaxFileBytes, 8});
    if (!parsed) return "it " + parsed.error().message;
    const nlohmann::json& json = *parsed;
    Kept kept;
    if (!json.is_object() || !json.contains("next_id") || !json["next_id"].is_number_integer())
        return std::string("it is not a notifications file");
    kept.nextId = json["next_id"].get<int>();
    for (const auto* list : {"scheduled", "displayed"}) {
        const auto it = json.find(list);
        if (it == json.end() || !it->is_array()) return std::string("it is not a notifications file");
        for (const auto& item : *it) {
            auto entry = FromJson(item);
            if (!entry) return std::string("it holds a notification of another form");
            (std::string_view(list) == "scheduled" ? kept.scheduled : kept.displayed)
                .push_back(std::move(*entry));
        }
    }
    return kept;
}

NotificationSimulator::~NotificationSimulator() {
    if (writeDue_) WriteFile();
}

void NotificationSimulator::Save() const {
    if (options_.folder.empty() || writeDue_) return;
    writeDue_ = true;
    DeliverLater(alive_, 0, [this] {
        if (writeDue_) WriteFile();
    });
}

void NotificationSimulator::WriteFile() const {
    writeDue_ = false;
    nlohmann::json json = {{"next_id", kept_.nextId},
                           {"scheduled", nlohmann::json::array()},
                           {"displayed", nlohmann::json::array()}};
    for (const auto& entry : kept_.scheduled) json["scheduled"].push_back(ToJson(entry));
    for (const auto& entry : kept_.displayed) json["displayed"].push_back(ToJson(entry));
    std::error_code ec;
    std::filesystem::create_directories(options_.folder, ec);
    const auto written = WriteFileAtomically(
        PathIn(options_.folder), json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written) Log::Warning("Notifications: cannot keep the scheduled notifications: " + written.message);
}

void NotificationSimulator::Refresh() const {
    const auto clock = LocalClock::Current();
    const UtcTime now = clock->NowUtc();
    bool changed = false;
    std::vector<Entry> still;
    for (auto& entry : kept_.scheduled) {
        if (clock->ToUtc(entry.notification.fireTime) > now) {
            still.push_back(std::move(entry));
            continue;
        }
        changed = true;
        Trace::Record(kSource, "displayed", {{"id", entry.id}, {"channel", entry.channel}});
        kept_.displayed.push_back(entry);
        if (const auto repeat = entry.notification.repeatInterval) {
            // The next showing after now, on the same wall-clock rhythm.
            while (clock->ToUtc(entry.notification.fireTime) <= now) entry.notification.fireTime += *repeat;
            still.push_back(std::move(entry));
        }
    }
    kept_.scheduled = std::move(still);
    if (changed) Save();
}

void NotificationSimulator::RegisterChannel(const NotificationChannel& channel) {
    Trace::Record(kSource, "register-channel",
                  {{"channel", channel.id},
                   {"name", channel.name},
                   {"importance", static_cast<int>(channel.importance)}});
    channels_[channel.id] = channel;
}

void NotificationSimulator::CancelAllScheduled() {
    Refresh();
    Trace::Record(kSource, "cancel-scheduled", {{"count", kept_.scheduled.size()}});
    kept_.scheduled.clear();
    Save();
}

void NotificationSimulator::CancelAllDisplayed() {
    Refresh();
    Trace::Record(kSource, "cancel-displayed", {{"count", kept_.displayed.size()}});
    kept_.displayed.clear();
    Save();
}

int NotificationSimulator::Send(const LocalNotification& notification, std::string_view channelId) {
    Refresh();
    Entry entry{kept_.nextId++, std::string(channelId), notification};
    // An unregistered channel drops the notification on the phone.
    const bool known = channels_.contains(channelId);
    Trace::Record(kSource, "send",
                  {{"id", entry.id},
                   {"channel", entry.channel},
                   {"title", notification.title},
                   {"text", notification.text},
                   {"fire_time", FormatLocalReading(notification.fireTime)},
                   {"dropped", !known}});
    if (known) kept_.scheduled.push_back(std::move(entry));
    Save();
    return kept_.nextId - 1;
}

std::shared_ptr<const NotificationPermissionRequest> NotificationSimulator::RequestPermission() {
    auto request = std::make_shared<PermissionRequest>();
    Trace::Record(kSource, "permission-request");
    std::weak_ptr<PermissionRequest> weak = request;
    DeliverLater(alive_, options_.answerDelaySeconds, [weak, answer = options_.answer] {
        if (const auto request = weak.lock()) {
            request->status = answer;
            Trace::Record(kSource, "permission-answer", {{"status", ToString(answer)}});
        }
    });
    return request;
}

std::optional<NotificationIntent> NotificationSimulator::LastIntent() const {
    return intent_;
}

void NotificationSimulator::SetPermissionAnswer(NotificationPermission answer, double delaySeconds) {
    options_.answer = answer;
    options_.answerDelaySeconds = delaySeconds;
}

bool NotificationSimulator::LaunchFrom(int id) {
    Refresh();
    for (const auto* list : {&kept_.scheduled, &kept_.displayed}) {
        for (const auto& entry : *list) {
            if (id != 0 && entry.id != id) continue;
            intent_ = NotificationIntent{entry.id, entry.channel, entry.notification};
            Trace::Record(kSource, "launch-from", {{"id", entry.id}, {"channel", entry.channel}});
            return true;
        }
    }
    return false;
}

std::vector<NotificationSimulator::Entry> NotificationSimulator::Scheduled() const {
    Refresh();
    return kept_.scheduled;
}

std::vector<NotificationSimulator::Entry> NotificationSimulator::Displayed() const {
    Refresh();
    return kept_.displayed;
}

std::variant<nlohmann::json, std::string> NotificationSimulator::Inspect(const std::string& folder) {
    const std::string path = PathIn(folder);
    auto read = Read(path);
    if (auto* problem = std::get_if<std::string>(&read))
        return path + ": " + (problem->empty() ? std::string("no notifications kept") : *problem);
    const Kept& kept = std::get<Kept>(read);
    nlohmann::json json = {
        {"file", path}, {"scheduled", nlohmann::json::array()}, {"displayed", nlohmann::json::array()}};
    for (const auto& entry : kept.scheduled) json["scheduled"].push_back(ToJson(entry));
    for (const auto& entry : kept.displayed) json["displayed"].push_back(ToJson(entry));
    return json;
}

}  // namespace engine
