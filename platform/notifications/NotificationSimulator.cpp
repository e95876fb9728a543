/*
 * Simulates a phone's local notifications with two lists, scheduled and displayed, and moves
 * entries between them by the local clock. No timer runs: Refresh makes the move when a call reads
 * or changes the lists, so a due notification turns up only then. Changes go through Save, which
 * marks the file as behind and leaves a single later WriteFile to put down the whole state. The
 * constructor loads that state through Read and FromJson, which accept a file whole or not at all.
 * Channels are not in the file, so each run must register them before Send can schedule anything.
 */
#include "platform/notifications/NotificationSimulator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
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
// 4 MiB, for reading the bytes and for the parser alike, in place of the 1 MiB default of
// JsonLimits.
constexpr std::size_t kMaxFileBytes = 4 << 20;

class PermissionRequest final : public NotificationPermissionRequest {
  public:
    NotificationPermission Status() const override { return status; }
    NotificationPermission status = NotificationPermission::RequestPending;
};

// Optional fields get a key only when set, and FromJson takes a missing key as unset. FromJson
// reads fire_ticks and ignores fire_time, the same moment in readable form.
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

// A whole number of the entry within [min, max].
std::optional<std::int64_t> NumberIn(const nlohmann::json& json, const char* key, std::int64_t min,
                                     std::int64_t max) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    return IntegerIn(*it, min, max);
}

// Every member checked for its type and range: a kept file is outside input.
std::optional<NotificationSimulator::Entry> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    // Points into json instead of copying, so the result lasts no longer than json does. Null for
    // a missing key or another type; an empty string passes.
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    // Ids start at 1, since LaunchFrom takes 0 to mean the first entry found.
    const auto id = NumberIn(json, "id", 1, std::numeric_limits<int>::max());
    const auto fire = NumberIn(json, "fire_ticks", kEarliestDate.count(), kLatestDate.count());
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
        // At least one tick, because NextShowing divides by the interval.
        const auto repeat = NumberIn(json, "repeat_ticks", 1, (kLatestDate - kEarliestDate).count());
        if (!repeat) return std::nullopt;
        n.repeatInterval = WallTicks(*repeat);
    }
    if (json.contains("data")) {
        const std::string* data = text("data");
        if (!data) return std::nullopt;
        n.intentData = *data;
    }
    return entry;
}

// The first showing of a repeating notification whose instant is after now, on its wall-clock rhythm,
// or nothing when that would fall past the latest date. Computed rather than stepped through, so a
// one-second repeat from years ago costs no more than a daily one; with `fire` and `repeat` in range
// nothing here overflows.
std::optional<LocalTime> NextShowing(const LocalClock& clock, LocalTime fire, WallTicks repeat, UtcTime now) {
    // True while the showing still lies ahead of now, false once its instant is reached; the tests
    // below read it that way round.
    const auto passed = [&](LocalTime showing) { return clock.ToUtc(showing) > now; };
    // The first showing after `from` + `by`.
    const auto beyond = [&](LocalTime from, WallTicks by) -> std::optional<LocalTime> {
        if (by >= kLatestDate - from.time_since_epoch()) return std::nullopt;
        // Division rounds down and the + 1 makes the result strictly later. From 09:00, by 2h30,
        // repeat 1h: 2 + 1 = 3 repeats give 12:00. With by exactly 3h it is 13:00.
        const LocalTime showing = from + (by / repeat + 1) * repeat;
        if (showing.time_since_epoch() > kLatestDate) return std::nullopt;
        return showing;
    };
    // The first showing whose local reading is after now's; that is the one, unless the reading comes
    // twice (clocks set back) and stands for its first instant, before now.
    auto next = beyond(fire, std::max(WallTicks::zero(), clock.ToLocal(now) - fire));
    // Entered when the first guess falls in a repeated hour. Take fire 02:00, repeat 15 min,
    // clocks set back from 03:00 to 02:00, and now the second 02:30: next is 02:45, whose first
    // instant is 45 minutes behind now. An empty next ends the loop.
    for (int round = 0; round < 4 && next && !passed(*next); ++round) {
        // Then the one wanted lies between `next` and the first showing past how far its instant is behind:
        // the first one whose instant is after now, found by halving.
        const auto upper = beyond(*next, now - clock.ToUtc(*next));
        // In the example upper is 02:45 + 4 * 15 min = 03:45, ahead of now, so the halving below
        // runs. An upper still behind now starts another round; one past the latest date makes the
        // result nothing.
        if (!upper || !passed(*upper)) {
            next = upper;
            continue;
        }
        // Both count repeats from next: before is not ahead of now, after is, and each halving
        // keeps that true. In the example 0 and 4 narrow through middle 2 (03:15, ahead) and 1
        // (03:00, ahead) to after = 1, giving 03:00.
        std::int64_t before = 0;
        std::int64_t after = (*upper - *next) / repeat;
        while (after - before > 1) {
            const std::int64_t middle = before + (after - before) / 2;
            (passed(*next + middle * repeat) ? after : before) = middle;
        }
        return *next + after * repeat;
    }
    return next;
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
    // What writes cut short by a kill left behind; nothing else writes this file.
    RemoveTemporaryFiles(options_.folder, kFileName);
    const std::string path = PathIn(options_.folder);
    auto read = Read(path);
    if (auto* kept = std::get_if<Kept>(&read)) {
        kept_ = std::move(*kept);
        return;
    }
    const NotRead& notRead = std::get<NotRead>(read);
    switch (notRead.why) {
        case NotRead::Why::Missing:
            return;
        case NotRead::Why::Unreadable:
            // Not damage: what it holds may be fine, so this run neither moves it nor writes over it.
            keepFile_ = false;
            Log::Error("Notifications: cannot read the kept notifications (" + notRead.problem +
                       "); the file is left as it is, and this run keeps none");
            return;
        case NotRead::Why::Damaged:
            break;
    }
    // Kept aside for a look, and the phone starts with nothing scheduled.
    if (const FileKeptAside aside = KeepDamagedFile(path)) {
        Log::Warning("Notifications: the kept notifications could not be read (" + notRead.problem +
                     "); kept them as " + aside.keptAs + " and starting with none");
    } else {
        // The damaged file is still at its path, and a write would replace the only copy.
        keepFile_ = false;
        Log::Error("Notifications: the kept notifications could not be read (" + notRead.problem +
                   ") nor kept aside (" + aside.message + "); starting with none, and this run keeps none");
    }
}

std::variant<NotificationSimulator::Kept, NotificationSimulator::NotRead> NotificationSimulator::Read(
    const std::string& path) {
    using Why = NotRead::Why;
    const auto file = ReadWholeFile(path, kMaxFileBytes);
    switch (file.status) {
        case FileReadStatus::Ok:
            break;
        case FileReadStatus::NotFound:
            return NotRead{Why::Missing, {}};
        // Counted as damage rather than as unreadable, so an oversized file is put aside and later
        // writes start afresh.
        case FileReadStatus::TooLarge:
            return NotRead{Why::Damaged, file.message};
        case FileReadStatus::Failed:
            return NotRead{Why::Unreadable, file.message};
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    auto parsed = ParseBoundedJson(text, {kMaxFileBytes, 8});
    if (!parsed) return NotRead{Why::Damaged, "it " + parsed.error().message};
    const nlohmann::json& json = *parsed;
    const NotRead notOurs{Why::Damaged, "it is not a notifications file"};
    if (!json.is_object()) return notOurs;
    const auto nextId = NumberIn(json, "next_id", 1, std::numeric_limits<int>::max());
    if (!nextId) return notOurs;
    Kept kept;
    kept.nextId = static_cast<int>(*nextId);
    for (const auto* list : {"scheduled", "displayed"}) {
        const auto it = json.find(list);
        if (it == json.end() || !it->is_array()) return notOurs;
        for (const auto& item : *it) {
            auto entry = FromJson(item);
            // One bad entry refuses the whole file. If the others were loaded, the next write
            // would lose the bad one for good.
            if (!entry) return NotRead{Why::Damaged, "it holds a notification of another form"};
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
    // The flag folds many calls into one write: ten Sends in a frame queue a single delivery. It
    // is set only past the checks on folder and keepFile_, so WriteFile and the destructor need no
    // check of their own.
    if (options_.folder.empty() || !keepFile_ || writeDue_) return;
    writeDue_ = true;
    DeliverLater(alive_, 0, [this] {
        if (writeDue_) WriteFile();
    });
}

void NotificationSimulator::WriteFile() const {
    // Cleared before the write, so that after a failure, which is only logged, the next Save
    // queues another with the full state.
    writeDue_ = false;
    nlohmann::json json = {{"next_id", kept_.nextId},
                           {"scheduled", nlohmann::json::array()},
                           {"displayed", nlohmann::json::array()}};
    for (const auto& entry : kept_.scheduled) json["scheduled"].push_back(ToJson(entry));
    for (const auto& entry : kept_.displayed) json["displayed"].push_back(ToJson(entry));
    std::error_code ec;
    std::filesystem::create_directories(options_.folder, ec);
    // The replace handler turns invalid UTF-8 in a title or text into replacement characters. By
    // default dump would throw, and this also runs from the destructor.
    const auto written = WriteFileAtomically(
        PathIn(options_.folder), json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written) Log::Warning("Notifications: cannot keep the scheduled notifications: " + written.message);
}

// Const because the inspection calls need it, hence the mutable kept_. It must run before the
// lists are read or changed, or due entries would still count as scheduled.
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
        // A copy, made before fireTime moves on, so the display keeps the time that was due.
        // Missed showings are not made up: a daily repeat three days behind is displayed once,
        // then scheduled for its next time ahead.
        kept_.displayed.push_back(entry);
        if (const auto repeat = entry.notification.repeatInterval) {
            if (const auto next = NextShowing(*clock, entry.notification.fireTime, *repeat, now)) {
                entry.notification.fireTime = *next;
                still.push_back(std::move(entry));
            }
        }
    }
    // Waiting entries were moved out of the old list, so it must be replaced even when nothing was
    // due.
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
    // Comes first so that a notification already due reaches the display and survives this cancel.
    Refresh();
    Trace::Record(kSource, "cancel-scheduled", {{"count", kept_.scheduled.size()}});
    kept_.scheduled.clear();
    Save();
}

void NotificationSimulator::CancelAllDisplayed() {
    // Comes first so that what is already due is cleared too, instead of appearing after the
    // cancel.
    Refresh();
    Trace::Record(kSource, "cancel-displayed", {{"count", kept_.displayed.size()}});
    kept_.displayed.clear();
    Save();
}

int NotificationSimulator::Send(const LocalNotification& notification, std::string_view channelId) {
    Refresh();
    // The id is used up even when the notification is dropped, so Save runs in both cases.
    const int id = kept_.nextId;
    // Ids run up to the largest int and then start again from 1.
    kept_.nextId = id == std::numeric_limits<int>::max() ? 1 : id + 1;
    Entry entry{id, std::string(channelId), notification};
    // An unregistered channel drops the notification on the phone.
    const bool known = channels_.contains(channelId);
    Trace::Record(kSource, "send",
                  {{"id", entry.id},
                   {"channel", entry.channel},
                   {"title", notification.title},
                   {"text", notification.text},
                   {"fire_time", FormatLocalReading(notification.fireTime)},
                   {"dropped", !known}});
    // A fire time already past is accepted; the entry waits here until the next Refresh displays
    // it.
    if (known) kept_.scheduled.push_back(std::move(entry));
    Save();
    return id;
}

std::shared_ptr<const NotificationPermissionRequest> NotificationSimulator::RequestPermission() {
    auto request = std::make_shared<PermissionRequest>();
    Trace::Record(kSource, "permission-request");
    // Weak, so a request the caller has let go is neither kept alive nor answered. The answer
    // itself is copied now: SetPermissionAnswer affects later requests, not those already pending.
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
    // Scheduled entries come first, so a repeating notification found in both lists gives its
    // coming showing. Id 0 falls back to the first displayed one when nothing is scheduled.
    for (const auto* list : {&kept_.scheduled, &kept_.displayed}) {
        for (const auto& entry : *list) {
            if (id != 0 && entry.id != id) continue;
            // A copy, so a later cancel does not touch it; a failed search leaves the earlier
            // intent standing.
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
    // Works on the file alone: nothing is refreshed, so an entry whose time has passed is still
    // listed as scheduled, and a damaged file stays where it is.
    const std::string path = PathIn(folder);
    auto read = Read(path);
    if (auto* notRead = std::get_if<NotRead>(&read))
        return path + ": " +
               (notRead->why == NotRead::Why::Missing ? std::string("no notifications kept")
                                                      : notRead->problem);
    const Kept& kept = std::get<Kept>(read);
    nlohmann::json json = {
        {"file", path}, {"scheduled", nlohmann::json::array()}, {"displayed", nlohmann::json::array()}};
    for (const auto& entry : kept.scheduled) json["scheduled"].push_back(ToJson(entry));
    for (const auto& entry : kept.displayed) json["displayed"].push_back(ToJson(entry));
    return json;
}

}  // namespace engine
