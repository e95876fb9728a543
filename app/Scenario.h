#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A scenario: plain text, one step a line, '#' starts a comment.
struct ScenarioStep {
    std::string file;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // everything after the verb, as written (for texts with spaces)
    // How many arguments the step's check has taken; one left over is an error.
    mutable std::size_t taken = 0;

    std::string Where() const { return file + ":" + std::to_string(line); }
};

// Thrown for input the host cannot run: exit code 2.
struct ScenarioError {
    std::string message;
};

// Far above any authored scenario: a larger file, or a longer line, is refused rather than read.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxScenarioLineBytes = 4096;

// Every step of a scenario's text; a line longer than kMaxScenarioLineBytes is a ScenarioError.
std::vector<ScenarioStep> ParseScenario(const std::string& text, const std::string& file);
// A scenario file: a regular file of at most kMaxScenarioBytes (never a folder, a FIFO or a device).
std::vector<ScenarioStep> LoadScenario(const std::string& path);

// A scenario read a line at a time as it comes (standard input, typed by a person or piped).
class ScenarioReader {
  public:
    ScenarioReader(std::istream& in, std::string file) : in_(in), file_(std::move(file)) {}
    // The next step; nothing at the end of the input. A line longer than kMaxScenarioLineBytes ends the
    // input with a ScenarioError: no step can be found in what follows it.
    std::optional<ScenarioStep> Next();

  private:
    std::istream& in_;
    std::string file_;
    int line_ = 0;
};

// Arguments, checked: a bad one is a ScenarioError naming the step. Each marks the arguments up to
// its own as taken.
// A decimal number (no hex, no infinity) within [min, max].
double NumberArg(const ScenarioStep& step, size_t index, double min, double max);
// A decimal whole number within [min, max].
long long IntegerArg(const ScenarioStep& step, size_t index, long long min, long long max);
const std::string& TextArg(const ScenarioStep& step, size_t index);
// The argument at index when the step has one; nothing otherwise.
const std::string* OptionalArg(const ScenarioStep& step, size_t index);
// Everything from the argument at index to the end of the line, as written: a free text.
std::string RestText(const ScenarioStep& step, size_t index);
// A ScenarioError naming the first argument the step's check did not take.
void RefuseUntakenArgs(const ScenarioStep& step);

// Outside text in a message: quoted, and cut to its first 100 characters.
std::string Quoted(std::string_view text);
