#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// What the trace received while the host runs, for the expect steps: how many records came of each
// source and event, and every analytics event the game sent, with its parameters.
class TraceBook {
  public:
    TraceBook();
    ~TraceBook();
    TraceBook(const TraceBook&) = delete;
    TraceBook& operator=(const TraceBook&) = delete;

    int Count(const std::string& source, const std::string& event) const;
    // The "params" lists of the analytics events of that name, in the order sent.
    std::vector<nlohmann::json> AnalyticsEvents(const std::string& name) const;

  private:
    std::map<std::pair<std::string, std::string>, int> counts_;
    std::vector<std::pair<std::string, nlohmann::json>> analyticsEvents_;
    int sink_;
};

// Extends "expect" with what a player sees and what the services received:
//
//   expect text PATH TEXT             the active widget's text (its own, or the first below it) is TEXT
//   expect active PATH                the object is active in the hierarchy
//   expect inactive PATH              the object exists and is not active in the hierarchy
//   expect event NAME [KEY=VALUE ...] [COUNT]
//                                     the game sent the analytics event NAME with those parameters, once
//                                     at least, or exactly COUNT times so far (a value runs on to the
//                                     next KEY=; a last word without "=" that is a whole number is COUNT)
//   expect trace SOURCE EVENT [COUNT] the trace holds a record of SOURCE and EVENT (exactly COUNT)
void AddExpectSteps();
