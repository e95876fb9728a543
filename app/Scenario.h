#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A scenario: plain text, one step a line, '#' starts a comment.
struct ScenarioStep {
    std::string file;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // everything after the verb, as written (for texts with spaces)

    std::string Where() const { return file + ":" + std::to_string(line); }
};

// Thrown for input the host cannot run: exit code 2.
struct ScenarioError {
    std::string message;
};

std::vector<ScenarioStep> ParseScenario(const std::string& text, const std::string& file);
std::vector<ScenarioStep> LoadScenario(const std::string& path);

// Number arguments, checked: a bad one is a ScenarioError naming the step.
double NumberArg(const ScenarioStep& step, size_t index, double min, double max);
const std::string& TextArg(const ScenarioStep& step, size_t index);
