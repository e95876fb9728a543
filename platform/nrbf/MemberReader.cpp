/*
 * Copies named members of one class object into C++ variables and checks their types on the way.
 * Every read goes through Find, which does nothing once a problem is recorded, so a decoder can
 * list all its reads and test problem() once at the end. The graph and the record are held by
 * reference and must outlive the reader.
 */
#include "platform/nrbf/MemberReader.h"

#include "platform/nrbf/Dictionary.h"

namespace engine::nrbf {

void MemberReader::Text(const char* name, std::string& out) {
    std::optional<std::string> text;
    Text(name, text);
    // A failed read leaves the caller's text as it was.
    if (problem_.empty()) out = text.value_or(std::string());
}

void MemberReader::Text(const char* name, std::optional<std::string>& out) {
    const Value* value = Find(name);
    if (value == nullptr) return;
    if (std::holds_alternative<Null>(*value)) {
        out.reset();
    } else if (const auto* text = graph_.FindString(*value)) {
        out = text->text;
    } else {
        Fail(std::string("member ") + name + " is not a text");
    }
}

void MemberReader::Dictionary(const char* name, std::map<std::string, double>& out) {
    const Value* value = Find(name);
    if (value == nullptr) return;
    // Cleared only once the member is found, so a missing member leaves the map unchanged, while
    // one of the wrong type leaves it empty.
    out.clear();
    if (std::holds_alternative<Null>(*value)) return;
    auto entries = ReadStringDoubleDictionary(graph_, *value);
    if (!entries) return Fail(std::string("member ") + name + ": " + entries.error().message);
    out.insert(entries.value().begin(), entries.value().end());
}

void MemberReader::IntArray(const char* name, std::vector<std::int32_t>& out) {
    const Value* value = Find(name);
    if (value == nullptr) return;
    out.clear();
    if (std::holds_alternative<Null>(*value)) return;
    const ArrayObject* array = graph_.FindArray(*value);
    if (array == nullptr || array->lengths.size() != 1 ||
        array->elementType != MemberType::Primitive(PrimitiveType::Int32))
        return Fail(std::string("member ") + name + " is not an array of 32-bit integers");
    // A failure here leaves the numbers before the bad element in the output.
    for (const Value& element : array->elements) {
        const auto* number = std::get_if<std::int32_t>(&element);
        if (number == nullptr) return Fail(std::string("member ") + name + " holds a value of another type");
        out.push_back(*number);
    }
}

const Value* MemberReader::Find(const char* name) {
    if (!problem_.empty()) return nullptr;
    const Value* value = record_.Member(name);
    if (value == nullptr) Fail(std::string("member ") + name + " is missing");
    return value;
}

// Only the first message is kept, since an empty problem means success so far.
void MemberReader::Fail(std::string message) {
    if (problem_.empty()) problem_ = std::move(message);
}

}  // namespace engine::nrbf
