#include "platform/nrbf/Writer.h"

#include <bit>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/nrbf/Records.h"

namespace engine::nrbf {

namespace {

using detail::RecordType;

// Value types are written inline, so a value type that contains itself would never end.
constexpr std::size_t kMaxInlineDepth = 64;

bool HasOffsets(ArrayShape shape) {
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
           shape == ArrayShape::RectangularOffset;
}

class Emitter {
  public:
    explicit Emitter(const Graph& graph) : graph_(graph) {}

    Result<std::vector<std::uint8_t>> Run() {
        try {
            if (Message()) return std::move(out_);
        } catch (const std::exception& e) {
            Fail(std::string("write failed: ") + e.what());
        }
        return *error_;
    }

  private:
    struct Declared {
        std::int32_t metadataId;
        const ClassInfo* info;
    };

    const Graph& graph_;
    std::vector<std::uint8_t> out_;
    std::optional<Error> error_;
    std::int32_t nextId_ = 1;
    std::unordered_map<std::int32_t, std::int32_t> ids_;  // graph id -> id in the message
    std::deque<std::int32_t> queue_;                      // graph ids still to be written
    std::unordered_set<std::int32_t> inlined_;            // value-type objects already written
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::map<std::pair<std::string, std::string>, Declared> classes_;  // by library and name
    std::unordered_map<const ClassInfo*, std::int32_t> declared_;      // the same, by shared info

    bool Fail(std::string message) {
        if (!error_) error_ = Error{std::move(message), out_.size()};
        return false;
    }

    void U8(std::uint8_t value) { out_.push_back(value); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    void Raw(std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void I32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
    bool String(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            return Fail("string too long");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        out_.insert(out_.end(), text.begin(), text.end());
        return true;
    }
    bool Utf8(char32_t c) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Fail("char is not a Unicode scalar value");
        if (c < 0x80) {
            U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
        return true;
    }

    bool Primitive(const Value& value) {
        struct Visitor {
            Emitter& e;
            bool operator()(const Null&) const { return e.Fail("null is not a primitive"); }
            bool operator()(const ObjectRef&) const { return e.Fail("a reference is not a primitive"); }
            bool operator()(bool v) const { return e.U8(v ? 1 : 0), true; }
            bool operator()(std::uint8_t v) const { return e.U8(v), true; }
            bool operator()(std::int8_t v) const { return e.U8(static_cast<std::uint8_t>(v)), true; }
            bool operator()(char32_t v) const { return e.Utf8(v); }
            bool operator()(std::int16_t v) const { return e.Raw(static_cast<std::uint16_t>(v), 2), true; }
            bool operator()(std::uint16_t v) const { return e.Raw(v, 2), true; }
            bool operator()(std::int32_t v) const { return e.Raw(static_cast<std::uint32_t>(v), 4), true; }
            bool operator()(std::uint32_t v) const { return e.Raw(v, 4), true; }
            bool operator()(std::int64_t v) const { return e.Raw(static_cast<std::uint64_t>(v), 8), true; }
            bool operator()(std::uint64_t v) const { return e.Raw(v, 8), true; }
            bool operator()(float v) const { return e.Raw(std::bit_cast<std::uint32_t>(v), 4), true; }
            bool operator()(double v) const { return e.Raw(std::bit_cast<std::uint64_t>(v), 8), true; }
            bool operator()(const Decimal& v) const { return e.String(v.text); }
            bool operator()(const TimeSpan& v) const {
                return e.Raw(static_cast<std::uint64_t>(v.ticks), 8), true;
            }
            bool operator()(const DateTime& v) const { return e.Raw(v.raw, 8), true; }
        };
        return std::visit(Visitor{*this}, value);
    }

    bool TypedPrimitive(PrimitiveType type, const Value& value) {
        if (PrimitiveTypeOf(value) != type) {
            return Fail("value does not match its primitive type " + std::to_string(static_cast<int>(type)));
        }
        return Primitive(value);
    }

    std::int32_t Assign(std::int32_t graphId) {
        const std::int32_t id = nextId_++;
        ids_.emplace(graphId, id);
        return id;
    }

    void Library(const std::string& name) {
        if (name.empty() || libraries_.contains(name)) return;
        const std::int32_t id = nextId_++;
        libraries_.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        I32(id);
        String(name);
    }

    void TypeLibraries(const MemberType& type) {
        if (type.binaryType == BinaryType::Class) Library(type.libraryName);
    }

    void BinaryTypeOf(const MemberType& type) { U8(static_cast<std::uint8_t>(type.binaryType)); }

    bool TypeInfo(const MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitiveType));
                return true;
            case BinaryType::SystemClass:
                return String(type.className);
            case BinaryType::Class:
                if (type.libraryName.empty()) {
                    return Fail("class member type " + type.className + " has no library");
                }
                if (!String(type.className)) return false;
                I32(libraries_.at(type.libraryName));
                return true;
            default:
                return true;
        }
    }

    bool Message() {
        const ObjectRef root = graph_.Root();
        if (!graph_.Find(root.id)) return Fail("the graph has no root object");
        const std::int32_t rootId = Assign(root.id);
        Record(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(root.id);
        while (!queue_.empty()) {
            const std::int32_t graphId = queue_.front();
            queue_.pop_front();
            if (!TopLevel(graphId, ids_.at(graphId))) return false;
        }
        Record(RecordType::MessageEnd);
        return true;
    }

    bool TopLevel(std::int32_t graphId, std::int32_t id) {
        const Object& object = *graph_.Find(graphId);
        if (const auto* text = std::get_if<StringObject>(&object)) {
            Record(RecordType::BinaryObjectString);
            I32(id);
            return String(text->text);
        }
        if (const auto* array = std::get_if<ArrayObject>(&object)) return Array(*array, id, 0);
        return Class(std::get<ClassObject>(object), id, 0);
    }

    bool Class(const ClassObject& object, std::int32_t id, std::size_t depth) {
        const ClassInfo* info = object.info.get();
        if (info == nullptr) return Fail("class object without class info");
        const std::size_t count = info->memberNames.size();
        if (info->memberTypes.size() != count || object.values.size() != count) {
            return Fail("class " + info->name + " has " + std::to_string(count) + " members but " +
                        std::to_string(info->memberTypes.size()) + " types and " +
                        std::to_string(object.values.size()) + " values");
        }
        Library(info->libraryName);
        for (const MemberType& type : info->memberTypes) TypeLibraries(type);

        std::optional<std::int32_t> metadataId;
        if (const auto known = declared_.find(info); known != declared_.end()) {
            metadataId = known->second;
        } else if (const auto found = classes_.find({info->libraryName, info->name});
                   found != classes_.end()) {
            if (!(*found->second.info == *info)) {
                return Fail("class " + info->name + " is declared twice with different members");
            }
            metadataId = found->second.metadataId;
            declared_.emplace(info, *metadataId);
        }
        if (metadataId) {
            Record(RecordType::ClassWithId);
            I32(id);
            I32(*metadataId);
        } else {
            classes_.emplace(std::make_pair(info->libraryName, info->name), Declared{id, info});
            declared_.emplace(info, id);
            const bool system = info->libraryName.empty();
            Record(system ? RecordType::SystemClassWithMembersAndTypes
                          : RecordType::ClassWithMembersAndTypes);
            I32(id);
            if (!String(info->name)) return false;
            I32(static_cast<std::int32_t>(count));
            for (const std::string& name : info->memberNames) {
                if (!String(name)) return false;
            }
            for (const MemberType& type : info->memberTypes) BinaryTypeOf(type);
            for (const MemberType& type : info->memberTypes) {
                if (!TypeInfo(type)) return false;
            }
            if (!system) I32(libraries_.at(info->libraryName));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const MemberType& type = info->memberTypes[i];
            const bool ok = type.binaryType == BinaryType::Primitive
                                ? TypedPrimitive(type.primitiveType, object.values[i])
                                : ValueRecord(type, object.values[i], depth);
            if (!ok) {
                return Fail("member " + info->memberNames[i] + " of class " + info->name +
                            " cannot be written");
            }
        }
        return true;
    }

    bool Array(const ArrayObject& array, std::int32_t id, std::size_t depth) {
        if (array.lengths.empty()) return Fail("array without dimensions");
        std::uint64_t total = 1;
        for (const std::int32_t length : array.lengths) {
            if (length < 0) return Fail("negative array length");
            total *= static_cast<std::uint64_t>(length);
            if (total > std::numeric_limits<std::uint32_t>::max()) return Fail("array too large");
        }
        if (total != array.elements.size()) return Fail("array elements do not match its lengths");
        if (HasOffsets(array.shape) && array.lowerBounds.size() != array.lengths.size()) {
            return Fail("array lower bounds do not match its rank");
        }
        const MemberType& type = array.elementType;
        const bool single = array.shape == ArrayShape::Single && array.lengths.size() == 1;
        if (single && type.binaryType == BinaryType::Primitive) {
            Record(RecordType::ArraySinglePrimitive);
            I32(id);
            I32(array.lengths[0]);
            U8(static_cast<std::uint8_t>(type.primitiveType));
        } else if (single &&
                   (type.binaryType == BinaryType::Object || type.binaryType == BinaryType::String)) {
            Record(type.binaryType == BinaryType::Object ? RecordType::ArraySingleObject
                                                         : RecordType::ArraySingleString);
            I32(id);
            I32(array.lengths[0]);
        } else {
            TypeLibraries(type);
            Record(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<std::uint8_t>(array.shape));
            I32(static_cast<std::int32_t>(array.lengths.size()));
            for (const std::int32_t length : array.lengths) I32(length);
            if (HasOffsets(array.shape)) {
                for (const std::int32_t bound : array.lowerBounds) I32(bound);
            }
            BinaryTypeOf(type);
            if (!TypeInfo(type)) return false;
        }
        if (type.binaryType == BinaryType::Primitive) {
            for (const Value& element : array.elements) {
                if (!TypedPrimitive(type.primitiveType, element)) return false;
            }
            return true;
        }
        for (std::size_t i = 0; i < array.elements.size();) {
            if (std::holds_alternative<Null>(array.elements[i])) {
                std::size_t run = 1;
                while (i + run < array.elements.size() &&
                       std::holds_alternative<Null>(array.elements[i + run]))
                    ++run;
                Nulls(run);
                i += run;
                continue;
            }
            if (!ValueRecord(type, array.elements[i], depth)) return false;
            ++i;
        }
        return true;
    }

    void Nulls(std::size_t run) {
        if (run == 1) {
            Record(RecordType::ObjectNull);
        } else if (run < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(static_cast<std::uint8_t>(run));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(static_cast<std::int32_t>(run));
        }
    }

    static bool Fits(const MemberType& type, const Object& object) {
        switch (type.binaryType) {
            case BinaryType::String:
                return std::holds_alternative<StringObject>(object);
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray:
                return std::holds_alternative<ArrayObject>(object);
            case BinaryType::SystemClass:
            case BinaryType::Class:
                return !std::holds_alternative<StringObject>(object);
            default:
                return true;
        }
    }

    // A member or element declared as anything but a primitive.
    bool ValueRecord(const MemberType& type, const Value& value, std::size_t depth) {
        if (std::holds_alternative<Null>(value)) {
            Record(RecordType::ObjectNull);
            return true;
        }
        const auto* ref = std::get_if<ObjectRef>(&value);
        if (ref == nullptr) {
            if (type.binaryType != BinaryType::Object) return Fail("a primitive where an object is declared");
            Record(RecordType::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(*PrimitiveTypeOf(value)));
            return Primitive(value);
        }
        const Object* object = graph_.Find(ref->id);
        if (object == nullptr) return Fail("reference to missing object " + std::to_string(ref->id));
        if (!Fits(type, *object)) {
            return Fail("object " + std::to_string(ref->id) + " does not fit its declared type");
        }

        if (const auto found = ids_.find(ref->id); found != ids_.end()) {
            Record(RecordType::MemberReference);
            I32(found->second);
            return true;
        }
        if (const auto* text = std::get_if<StringObject>(object)) {
            Record(RecordType::BinaryObjectString);
            I32(Assign(ref->id));
            return String(text->text);
        }
        const auto* nested = std::get_if<ClassObject>(object);
        if (nested != nullptr && nested->info && nested->info->isValueType) {
            // A value is copied wherever it is held; writing one object in many places could make the
            // output grow without bound.
            if (!inlined_.insert(ref->id).second) {
                return Fail("value-type object " + std::to_string(ref->id) + " is held twice");
            }
            if (depth + 1 > kMaxInlineDepth) return Fail("value types nested too deeply");
            const std::int32_t id = -(nextId_++);
            return Class(*nested, id, depth + 1);
        }
        Record(RecordType::MemberReference);
        I32(Assign(ref->id));
        queue_.push_back(ref->id);
        return true;
    }
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const Graph& graph) {
    return Emitter(graph).Run();
}

}  // namespace engine::nrbf
