#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace engine::nrbf {

// Reads the members of a class record by name, in any order, for a record type's decoder. The first
// missing member or member of another type is kept as the problem, and later reads do nothing.
class MemberReader {
  public:
    MemberReader(const Graph& graph, const ClassObject& record) : graph_(graph), record_(record) {}

    const std::string& problem() const { return problem_; }

    template <typename T>
    void Get(const char* name, T& out) {
        const Value* value = Find(name);
        if (value == nullptr) return;
        if (const auto* typed = std::get_if<T>(value)) {
            out = *typed;
        } else {
            Fail(std::string("member ") + name + " has another type");
        }
    }
    // A null text reads as empty.
    void Text(const char* name, std::string& out);
    // A null text stays null, so a record read and written again keeps it.
    void Text(const char* name, std::optional<std::string>& out);
    // A null dictionary reads as empty.
    void Dictionary(const char* name, std::map<std::string, double>& out);
    // A single-dimension array of 32-bit integers; null reads as empty.
    void IntArray(const char* name, std::vector<std::int32_t>& out);

  private:
    const Value* Find(const char* name);
    void Fail(std::string message);

    const Graph& graph_;
    const ClassObject& record_;
    std::string problem_;
};

}  // namespace engine::nrbf
