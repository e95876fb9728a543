/*
 * Reads the reminder texts from JSON into a list that callers get as const. LoadAuthored reads the
 * file and passes its text to FromJson, which checks the form and copies out the valid entries.
 * Neither returns null: an unreadable file, bad JSON or a missing list gives an empty config and a
 * warning, and NotificationManager then logs an error for each reminder instead of sending it.
 */
#include "liveops/NotificationConfig.h"

#include "content/ContentFolder.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"

namespace {
// 1,048,576 bytes, the limit for both the file read and the parser.
constexpr std::size_t kMaxFileBytes = 1 << 20;
}

std::shared_ptr<const NotificationConfig> NotificationConfig::LoadAuthored() {
    const std::string path = (content::ContentFolder() / "notifications.json").string();
    const auto file = engine::ReadWholeFile(path, kMaxFileBytes);
    if (!file.ok()) {
        engine::Log::Warning("NotificationConfig: cannot read " + path + ": " + file.message);
        return std::make_shared<NotificationConfig>(std::vector<NotiContent>{});
    }
    return FromJson(std::string(file.bytes.begin(), file.bytes.end()), path);
}

std::shared_ptr<const NotificationConfig> NotificationConfig::FromJson(const std::string& text,
                                                                       const std::string& origin) {
    std::vector<NotiContent> contents;
    auto parsed = engine::ParseBoundedJson(text, {kMaxFileBytes, 4});
    const nlohmann::json* json = parsed ? &*parsed : nullptr;
    const nlohmann::json* list = nullptr;
    if (json && json->is_object()) {
        const auto it = json->find("notifications");
        if (it != json->end() && it->is_array()) list = &*it;
    }
    if (!list) {
        // json is null exactly when parsing failed, so the parser's error is read only when there
        // is one.
        const std::string problem = json ? "has no \"notifications\" list" : parsed.error().message;
        engine::Log::Warning("NotificationConfig: " + origin + " " + problem);
        return std::make_shared<NotificationConfig>(std::move(contents));
    }
    for (const auto& entry : *list) {
        const auto title = entry.is_object() ? entry.find("title") : entry.end();
        const auto body = entry.is_object() ? entry.find("text") : entry.end();
        if (!entry.is_object() || title == entry.end() || !title->is_string() || body == entry.end() ||
            !body->is_string()) {
            engine::Log::Warning("NotificationConfig: " + origin +
                                 ": an entry without a title and text is skipped");
            continue;
        }
        contents.push_back({title->get<std::string>(), body->get<std::string>()});
    }
    return std::make_shared<NotificationConfig>(std::move(contents));
}
