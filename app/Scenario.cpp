#include "app/Scenario.h"

#include <cmath>
#include <fstream>
#include <sstream>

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
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ScenarioError{"cannot read scenario file " + path};
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScenario(text.str(), path);
}

double NumberArg(const ScenarioStep& step, size_t index, double min, double max) {
    if (index >= step.args.size())
        throw ScenarioError{step.Where() + ": '" + step.verb + "' needs a number as argument " +
                            std::to_string(index + 1)};
    const std::string& text = step.args[index];
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value))
        throw ScenarioError{step.Where() + ": '" + text + "' is not a number"};
    if (value < min || value > max) {
        std::ostringstream range;
        range << step.Where() << ": " << text << " is out of range [" << min << ", " << max << "]";
        throw ScenarioError{range.str()};
    }
    return value;
}

const std::string& TextArg(const ScenarioStep& step, size_t index) {
    if (index >= step.args.size())
        throw ScenarioError{step.Where() + ": '" + step.verb + "' needs argument " +
                            std::to_string(index + 1)};
    return step.args[index];
}
