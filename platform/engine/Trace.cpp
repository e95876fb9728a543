/*
 * Passes trace records to whichever sinks are registered, and lets TraceCapture collect them for
 * as long as it lives. A mutex guards the sink list and its ids, but not the sinks' own work,
 * which Record does after letting go of the lock.
 */
#include "platform/engine/Trace.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Time.h"

namespace engine {

namespace {
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Trace::Sink>> list;
    int nextId = 1;
};
Sinks& AllSinks() {
    static Sinks sinks;
    return sinks;
}
}  // namespace

bool Trace::Enabled() {
    std::lock_guard lock(AllSinks().mutex);
    return !AllSinks().list.empty();
}

void Trace::Record(std::string_view source, std::string_view event, nlohmann::json fields) {
    // The sinks are copied under the lock and called outside it, so a sink may itself add or
    // remove sinks or record.
    std::vector<Sink> snapshot;
    {
        std::lock_guard lock(AllSinks().mutex);
        if (AllSinks().list.empty()) return;
        for (const auto& [id, sink] : AllSinks().list) snapshot.push_back(sink);
    }
    nlohmann::json record = {
        {"frame", Time::FrameCount()}, {"time", Time::UnscaledTime()}, {"source", source}, {"event", event}};
    // The caller's fields are merged last, so one named "time" replaces the standard entry. A bare
    // 5 becomes "value": 5, and null adds nothing.
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) record[key] = std::move(value);
    } else if (!fields.is_null()) {
        record["value"] = std::move(fields);
    }
    for (const auto& sink : snapshot) sink(record);
}

int Trace::AddSink(Sink sink) {
    std::lock_guard lock(AllSinks().mutex);
    const int id = AllSinks().nextId++;
    AllSinks().list.emplace_back(id, std::move(sink));
    return id;
}

void Trace::RemoveSink(int id) {
    std::lock_guard lock(AllSinks().mutex);
    std::erase_if(AllSinks().list, [id](const auto& entry) { return entry.first == id; });
}

TraceCapture::TraceCapture()
    : sink_(Trace::AddSink([this](const nlohmann::json& record) { records_.push_back(record); })) {}

TraceCapture::~TraceCapture() {
    Trace::RemoveSink(sink_);
}

std::vector<nlohmann::json> TraceCapture::Of(std::string_view source, std::string_view event) const {
    std::vector<nlohmann::json> out;
    for (const auto& record : records_) {
        if (record.value("source", "") != source) continue;
        // An empty event matches every event of the source.
        if (!event.empty() && record.value("event", "") != event) continue;
        out.push_back(record);
    }
    return out;
}

}  // namespace engine
