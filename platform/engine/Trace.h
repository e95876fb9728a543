#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A record of what the services received and what the engine did, for the host's --trace file and
// for tests. Each record is one JSON object with "frame", "time", "source" and "event" and the
// record's own fields.
class Trace {
  public:
    using Sink = std::function<void(const nlohmann::json&)>;

    static void Record(std::string_view source, std::string_view event, nlohmann::json fields = {});
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static bool Enabled();
};

// Keeps every record made while it lives.
class TraceCapture {
  public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<nlohmann::json>& Records() const { return records_; }
    std::vector<nlohmann::json> Of(std::string_view source, std::string_view event = {}) const;
    void Clear() { records_.clear(); }

  private:
    std::vector<nlohmann::json> records_;
    int sink_;
};

}  // namespace engine
