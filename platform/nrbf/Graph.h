#pragma once

#include "platform/engine/Expected.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// The object graph of one MS-NRBF message (the .NET binary object format): class objects with
// ordered named members, strings, arrays, primitives and references between objects.
namespace engine::nrbf {

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// How a member or array element is declared; decides how its value is laid out.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    // For Primitive and PrimitiveArray.
    PrimitiveType primitiveType = PrimitiveType::Int32;
    // For SystemClass and Class.
    std::string className;
    // For Class: the library that declares the class.
    std::string libraryName;

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }

    bool operator==(const MemberType&) const = default;
};

// What a class record declares once and later records of the same class share.
struct ClassInfo {
    std::string name;
    // Empty for the system library (mscorlib), whose classes carry no library record.
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    // A value type is written inline wherever it is used, never by reference. The reader sets it for
    // a class whose first record has a negative id, as writers number value types.
    bool isValueType = false;

    std::optional<std::size_t> IndexOf(std::string_view member) const;
    bool operator==(const ClassInfo&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};
struct ObjectRef {
    std::int32_t id = 0;
    bool operator==(const ObjectRef&) const = default;
};
// The decimal's invariant text, as the format carries it.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits, the kind in the top two, as the format carries it.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// A member or element value: null, a primitive, or a reference to an object of the graph. Strings are
// objects, so a text shared by many members is stored once.
using Value = std::variant<Null, bool, std::uint8_t, std::int8_t, char32_t, std::int16_t, std::uint16_t,
                           std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal,
                           TimeSpan, DateTime, ObjectRef>;

// The primitive type a value holds, none for null and references.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    // One value per member of info, in the same order.
    std::vector<Value> values;

    const std::string& Name() const { return info->name; }
    // The first member of that name; null when there is none.
    const Value* Member(std::string_view name) const;
};

struct StringObject {
    std::string text;  // UTF-8, as the format carries it
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    MemberType elementType;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // offset shapes only
    std::vector<Value> elements;            // row-major
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

class Graph {
  public:
    // Adds an object under the next free positive id.
    ObjectRef Add(Object object);
    ObjectRef AddString(std::string text) { return Add(StringObject{std::move(text)}); }
    // Adds under a given id; false when the id is taken.
    bool Put(std::int32_t id, Object object);

    void SetRoot(ObjectRef root) { root_ = root; }
    ObjectRef Root() const { return root_; }
    std::size_t Size() const { return objects_.size(); }

    const Object* Find(std::int32_t id) const;
    const ClassObject* FindClass(const Value& value) const;
    const StringObject* FindString(const Value& value) const;
    const ArrayObject* FindArray(const Value& value) const;
    const ClassObject* RootClass() const { return FindClass(root_); }

    const std::unordered_map<std::int32_t, Object>& Objects() const { return objects_; }

  private:
    std::unordered_map<std::int32_t, Object> objects_;
    std::int32_t nextId_ = 1;
    ObjectRef root_;
};

// Why a read or write stopped; offset is the byte position where reading stopped.
struct Error {
    std::string message;
    std::size_t offset = 0;
};

// A value or the error that prevented it; nothing is thrown.
template <typename T>
using Result = Expected<T, Error>;

}  // namespace engine::nrbf
