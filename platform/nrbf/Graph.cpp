/*
 * Stores decoded objects by id and answers lookups on them. A Value never holds an object itself,
 * only an ObjectRef, so following a member means going back to the graph with that reference. The
 * typed lookups all work alike: take the reference out of the value, find its object, then check
 * that the object is of the wanted kind. Each step that does not apply gives null, not an error,
 * so callers test one pointer.
 */
#include "platform/nrbf/Graph.h"

namespace engine::nrbf {

std::optional<std::size_t> ClassInfo::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) return i;
    }
    return std::nullopt;
}

// The visitor names each alternative of Value, so a new alternative without an overload here does
// not compile.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
    struct Visitor {
        std::optional<PrimitiveType> operator()(const Null&) const { return std::nullopt; }
        std::optional<PrimitiveType> operator()(const ObjectRef&) const { return std::nullopt; }
        std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
        std::optional<PrimitiveType> operator()(std::uint8_t) const { return PrimitiveType::Byte; }
        std::optional<PrimitiveType> operator()(std::int8_t) const { return PrimitiveType::SByte; }
        std::optional<PrimitiveType> operator()(char32_t) const { return PrimitiveType::Char; }
        std::optional<PrimitiveType> operator()(std::int16_t) const { return PrimitiveType::Int16; }
        std::optional<PrimitiveType> operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
        std::optional<PrimitiveType> operator()(std::int32_t) const { return PrimitiveType::Int32; }
        std::optional<PrimitiveType> operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
        std::optional<PrimitiveType> operator()(std::int64_t) const { return PrimitiveType::Int64; }
        std::optional<PrimitiveType> operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
        std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
        std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
        std::optional<PrimitiveType> operator()(const Decimal&) const { return PrimitiveType::Decimal; }
        std::optional<PrimitiveType> operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
        std::optional<PrimitiveType> operator()(const DateTime&) const { return PrimitiveType::DateTime; }
    };
    return std::visit(Visitor{}, value);
}

const Value* ClassObject::Member(std::string_view name) const {
    if (!info) return nullptr;
    const auto index = info->IndexOf(name);
    // The size check covers an object whose values are fewer than the members its info declares.
    if (!index || *index >= values.size()) return nullptr;
    return &values[*index];
}

ObjectRef Graph::Add(Object object) {
    while (objects_.contains(nextId_)) ++nextId_;
    // Ids taken through Put are skipped first: with 1 and 2 taken, a new graph hands out 3.
    const std::int32_t id = nextId_++;
    objects_.emplace(id, std::move(object));
    return ObjectRef{id};
}

// A taken id keeps its first object.
bool Graph::Put(std::int32_t id, Object object) {
    return objects_.try_emplace(id, std::move(object)).second;
}

// The pointer stays valid while more objects are added, because unordered_map does not move its
// elements when it grows.
const Object* Graph::Find(std::int32_t id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : &found->second;
}

// Null comes back for a value that is no reference, an id not in the graph, or an object of
// another kind.
const ClassObject* Graph::FindClass(const Value& value) const {
    const auto* ref = std::get_if<ObjectRef>(&value);
    const Object* object = ref ? Find(ref->id) : nullptr;
    return object ? std::get_if<ClassObject>(object) : nullptr;
}

const StringObject* Graph::FindString(const Value& value) const {
    const auto* ref = std::get_if<ObjectRef>(&value);
    const Object* object = ref ? Find(ref->id) : nullptr;
    return object ? std::get_if<StringObject>(object) : nullptr;
}

const ArrayObject* Graph::FindArray(const Value& value) const {
    const auto* ref = std::get_if<ObjectRef>(&value);
    const Object* object = ref ? Find(ref->id) : nullptr;
    return object ? std::get_if<ArrayObject>(object) : nullptr;
}

}  // namespace engine::nrbf
