/*
 * Turns scenario text into steps and checks the words of each step. A file is loaded whole and
 * parsed into a vector, while a stream gives one step per call of Next; both pass single lines to
 * ParseLine, so comments, length limit and line numbers work alike. The argument functions read
 * words by index and raise the step's taken count, which RefuseUntakenArgs compares with the words
 * present, so it has to run after them. Bad input leaves as a ScenarioError.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/files/Files.h"

namespace {

constexpr std::size_t kQuotedCharacters = 100;

// The count only grows: reading argument 0 after argument 2 leaves it at 3. It is mutable, so a
// check can mark a const step.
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
        // Bytes of the form 10xxxxxx continue a character, so a two-byte letter moves end by 2 but
        // counts once towards the 100.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return "'" + std::string(text.substr(0, end)) + (end < text.size() ? "...'" : "'");
}

namespace {

std::string TooLong(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": the line is longer than " +
           std::to_string(kMaxScenarioLineBytes) + " bytes";
}

// The step a line holds; nothing for a blank line or a comment.
std::optional<ScenarioStep> ParseLine(std::string raw, const std::string& file, int lineNumber) {
    if (raw.size() > kMaxScenarioLineBytes) throw ScenarioError{TooLong(file, lineNumber)};
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A '#' inside a word cuts the line too: "say a#b" is read as "say a". Without one, hash is
    // npos and substr keeps the whole line.
    const size_t hash = raw.find('#');
    std::string line = raw.substr(0, hash);
    std::istringstream words(line);
    ScenarioStep step{file, lineNumber, {}, {}, {}};
    if (!(words >> step.verb)) return std::nullopt;
    for (std::string word; words >> word;) step.args.push_back(word);
    // Only white space can stand before the verb, so the first match is the verb itself, even when
    // an argument repeats it.
    const size_t verbAt = line.find(step.verb);
    std::string rest = line.substr(verbAt + step.verb.size());
    const size_t first = rest.find_first_not_of(" \t");
    const size_t last = rest.find_last_not_of(" \t");
    step.rest = first == std::string::npos ? "" : rest.substr(first, last - first + 1);
    return step;
}

}  // namespace

std::vector<ScenarioStep> ParseScenario(const std::string& text, const std::string& file) {
    std::vector<ScenarioStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    // The number goes up for blank and comment lines as well, so a step's line matches the file.
    while (std::getline(in, raw))
        if (auto step = ParseLine(std::move(raw), file, ++lineNumber)) steps.push_back(std::move(*step));
    return steps;
}

std::vector<ScenarioStep> LoadScenario(const std::string& path) {
    const engine::FileReadResult file = engine::ReadWholeFile(path, kMaxScenarioBytes);
    if (!file.ok()) throw ScenarioError{"cannot read the scenario: " + file.message};
    return ParseScenario(std::string(file.bytes.begin(), file.bytes.end()), path);
}

std::optional<ScenarioStep> ScenarioReader::Next() {
    std::string raw;
    std::streambuf& in = *in_.rdbuf();
    for (;;) {
        // Bounded as it is read: input that never ends a line must not grow without end.
        for (int c = in.sbumpc(); c != '\n'; c = in.sbumpc()) {
            // A last line without a newline is still parsed; the next call then meets the end with
            // raw empty and returns nothing.
            if (c == std::char_traits<char>::eof()) {
                if (raw.empty()) return std::nullopt;
                break;
            }
            // line_ goes up only once a line is complete, hence the + 1 for the one being read. A
            // line of exactly 4096 bytes passes; one more byte throws.
            if (raw.size() == kMaxScenarioLineBytes) throw ScenarioError{TooLong(file_, line_ + 1)};
            raw.push_back(static_cast<char>(c));
        }
        if (auto step = ParseLine(std::move(raw), file_, ++line_)) return step;
        // ParseLine was given raw by move, which leaves its content unspecified, so it is emptied
        // before the next line is gathered.
        raw.clear();
    }
}

double NumberArg(const ScenarioStep& step, size_t index, double min, double max) {
    if (index >= step.args.size())
        throw ScenarioError{step.Where() + ": " + Quoted(step.verb) + " needs a number as argument " +
                            std::to_string(index + 1)};
    Take(step, index + 1);
    const std::string& text = step.args[index];
    std::string_view digits = text;
    // std::from_chars takes a leading minus but no plus.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The character test alone would let "1-2" through; from_chars stops after the 1, so the end
    // check refuses it. A value too large for a double, such as "1e999", is refused by the error
    // code.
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
    // The spelling must be whole as well as the value: "5.0" and "1e3" are refused for their point
    // and exponent.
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
    // Called for its check alone: it throws when the step has no argument at index. The text runs
    // to the end of the line, so all the arguments then count as taken.
    TextArg(step, index);
    Take(step, step.args.size());
    // Skip the words before index as they are written, then keep the rest whole.
    std::string_view rest = step.rest;
    for (size_t i = 0; i < index; ++i) {
        // With rest "5 two  words" and index 1, this drops "5" and the next line the space,
        // leaving "two  words" with its double space kept. The min covers a search that finds
        // nothing, where npos would overrun the view.
        rest.remove_prefix(std::min(rest.size(), rest.find(step.args[i]) + step.args[i].size()));
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    }
    return std::string(rest);
}

void RefuseUntakenArgs(const ScenarioStep& step) {
    // taken is a count, so it is also the index of the first argument left over: with 1 of 3
    // taken, args[1] is named.
    if (step.taken < step.args.size())
        throw ScenarioError{step.Where() + ": " + Quoted(step.verb) + " takes no argument " +
                            Quoted(step.args[step.taken])};
}
