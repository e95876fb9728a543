/*
 * Passes each log line to every registered sink, or to standard error when there are none. One
 * mutex guards the sink list and the id counter, and it is released before the sinks run, so a
 * sink may itself log or add and remove sinks. LogCapture registers itself as a sink for its
 * lifetime and answers its queries from the lines it has stored.
 */
#include "platform/engine/Log.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 1;
};

Sinks& AllSinks() {
    // Built on first use, so logging also works from the constructor of another static object.
    static Sinks sinks;
    return sinks;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    std::vector<Sink> snapshot;
    {
        std::lock_guard lock(AllSinks().mutex);
        for (const auto& [id, sink] : AllSinks().list) snapshot.push_back(sink);
    }
    if (snapshot.empty()) {
        std::cerr << "[" << ToString(level) << "] " << message << "\n";
        return;
    }
    for (const auto& sink : snapshot) sink(level, message);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(AllSinks().mutex);
    // Ids of removed sinks aren't handed out again, so removing the same id twice can't hit a
    // newer sink.
    const int id = AllSinks().nextId++;
    AllSinks().list.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(AllSinks().mutex);
    std::erase_if(AllSinks().list, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this object's address, so the object has to stay where it is. lines_ is declared
// before sink_ and so exists before the first line can arrive.
LogCapture::LogCapture()
    : sink_(Log::AddSink([this](LogLevel level, std::string_view text) {
          // The text is copied because a view need not outlast the call.
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts exact matches of the level: errors aren't included in the number of warnings.
size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
