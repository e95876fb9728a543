#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::size_t kQuotedCharacters = 100;

void Take(const ScenarioStep& step, size_t count) {
    step.taken = std::max(step.taken, count);
}

// Digits, a point, an exponent and signs only: no hex, no "inf" or "nan", no spaces.
bool LooksDecimal(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
}

}  // namespace

std::string Quoted(std::string_view text) {
    // Cut on a character boundary, so a cut never splits a UTF-8 sequence.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < kQuotedCharacters; ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return "'" + std::string(text.substr(0, end)) + (end < text.size() ? "...'" : "'");
}

std::vector<ScenarioStep> ParseScenario(const std::string& text, const std::string& file) {
    std::vector<ScenarioStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t hash = raw.find('#');
        std::string line = raw.substr(0, hash);
        std::istringstream words(line);
        ScenarioStep step{file, lineNumber, {}, {}, {}};
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;) step.args.push_back(word);
        const size_t verbAt = line.find(step.verb);
        std::string rest = line.substr(verbAt + step.verb.size());
        const size_t first = rest.find_first_not_of(" \t");
        const size_t last = rest.find_last_not_of(" \t");
        step.rest = first == std::string::npos ? "" : rest.substr(first, last - first + 1);
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<ScenarioStep> LoadScenario(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ScenarioError{"the scenario " + path + " is a folder, not a file"};
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ScenarioError{"cannot read scenario file " + path};
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw ScenarioError{"cannot read scenario file " + path};
    return ParseScenario(text.str(), path);
}

double NumberArg(const ScenarioStep& step, size_t index, double min, double max) {
    if (index >= step.args.size())
        throw ScenarioError{step.Where() + ": " + Quoted(step.verb) + " needs a number as argument " +
                            std::to_string(index + 1)};
    Take(step, index + 1);
    const std::string& text = step.args[index];
    std::string_view digits = text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!LooksDecimal(digits) || error != std::errc{} || end != digits.data() + digits.size() ||
        !std::isfinite(value))
        throw ScenarioError{step.Where() + ": " + Quoted(text) + " is not a decimal number"};
    if (value < min || value > max) {
        std::ostringstream range;
        range << step.Where() << ": " << Quoted(text) << " is out of range [" << min << ", " << max << "]";
        throw ScenarioError{range.str()};
    }
    return value;
}

long long IntegerArg(const ScenarioStep& step, size_t index, long long min, long long max) {
    const double value = NumberArg(step, index, static_cast<double>(min), static_cast<double>(max));
    if (step.args[index].find_first_not_of("+-0123456789") != std::string::npos || value != std::floor(value))
        throw ScenarioError{step.Where() + ": " + Quoted(step.args[index]) + " is not a whole number"};
    return static_cast<long long>(value);
}

const std::string& TextArg(const ScenarioStep& step, size_t index) {
    if (index >= step.args.size())
        throw ScenarioError{step.Where() + ": " + Quoted(step.verb) + " needs argument " +
                            std::to_string(index + 1)};
    Take(step, index + 1);
    return step.args[index];
}

const std::string* OptionalArg(const ScenarioStep& step, size_t index) {
    if (index >= step.args.size()) return nullptr;
    Take(step, index + 1);
    return &step.args[index];
}

std::string RestText(const ScenarioStep& step, size_t index) {
    TextArg(step, index);
    Take(step, step.args.size());
    // Skip the words before index as they are written, then keep the rest whole.
    std::string_view rest = step.rest;
    for (size_t i = 0; i < index; ++i) {
        rest.remove_prefix(std::min(rest.size(), rest.find(step.args[i]) + step.args[i].size()));
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    }
    return std::string(rest);
}

void RefuseUntakenArgs(const ScenarioStep& step) {
    if (step.taken < step.args.size())
        throw ScenarioError{step.Where() + ": " + Quoted(step.verb) + " takes no argument " +
                            Quoted(step.args[step.taken])};
}
