/*
 * Decodes a byte span into a Graph in one forward pass. Top-level records are read until the end
 * record; class and array records read their values in turn, and a value may itself be a whole
 * record, so the parser recurses as deep as the data nests. Libraries and class layouts are
 * remembered by id because later records name them instead of repeating them. References may point
 * forward, so they are collected and checked once the end record is reached. Each step returns
 * false on failure, with the reason already stored, and the callers just pass false up.
 */
#include "platform/nrbf/Reader.h"

#include <bit>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/nrbf/Records.h"

namespace engine::nrbf {

namespace {

using detail::RecordType;

// Arrays of more dimensions are not produced by any runtime.
constexpr std::int32_t kMaxRank = 32;

// The fewest bytes one encoded value can take, used to refuse an array length the remaining data
// cannot hold. The default of 1 covers the single-byte types, and also Char, which takes one to
// four bytes, and Decimal, whose text has at least a length byte.
std::size_t MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

// Holds the state of one read and serves for a single Run, which moves the graph out. A method
// that returns false must have called Fail, directly or through a method it called, because Run
// then dereferences the stored error.
class Parser {
  public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : bytes_(bytes), limits_(limits) {}

    Result<Graph> Run() {
        try {
            if (Message()) return std::move(graph_);
        } catch (const std::exception& e) {
            // Standard exceptions, such as a failed allocation, become an ordinary error here, so
            // callers have one way to handle failure.
            Fail(std::string("read failed: ") + e.what());
        }
        return *error_;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    ReadLimits limits_;
    std::optional<Error> error_;
    Graph graph_;
    // Library names by id. These ids are kept apart from object ids, so a library and an object
    // may share a number.
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Class layouts by the id of the object record that carried them. The pointer is shared, so
    // all objects of a class use one ClassInfo.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    // Ids named by reference records, kept for the check in Finish.
    std::vector<std::int32_t> references_;
    // Running total of class members and array elements over the whole message, compared with
    // maxElements.
    std::uint64_t elements_ = 0;
    std::size_t records_ = 0;

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    bool Fail(std::string message) {
        // Keeps the first error, which lies closest to the cause, together with the position
        // reached when it was found.
        if (!error_) error_ = Error{std::move(message), pos_};
        return false;
    }
    bool Truncated() { return Fail("unexpected end of data"); }

    // Assembles a little-endian number from at most 8 bytes: 2C 01 gives 0x2C + (0x01 << 8) = 300.
    // Nothing is consumed when too few bytes are left.
    bool Raw(std::size_t size, std::uint64_t& out) {
        if (Remaining() < size) return Truncated();
        out = 0;
        for (std::size_t i = 0; i < size; ++i) out |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += size;
        return true;
    }
    bool Byte(std::uint8_t& out) {
        if (Remaining() < 1) return Truncated();
        out = bytes_[pos_++];
        return true;
    }
    bool Int32(std::int32_t& out) {
        std::uint64_t raw = 0;
        if (!Raw(4, raw)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }
    // A count that must be non-negative and, costing at least one byte per item, fit the data left.
    bool Count(std::int32_t& out, const char* what) {
        if (!Int32(out)) return false;
        if (out < 0) return Fail(std::string("negative ") + what);
        // Callers size containers by this count, so it is checked before they allocate. The cast
        // is valid because negative counts were refused just above.
        if (static_cast<std::size_t>(out) > Remaining()) {
            return Fail(std::string(what) + " exceeds the data left");
        }
        return true;
    }

    // LengthPrefixedString: a 7-bit encoded length of at most 31 bits, then UTF-8 bytes.
    bool String(std::string& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t part = 0;
            if (!Byte(part)) return false;
            // Four bytes have given 28 bits by now, so the fifth may add only 3 to reach 31. The
            // mask also covers the continuation bit, which ends the loop after five bytes at most.
            if (i == 4 && (part & 0xF8) != 0) return Fail("string length prefix out of range");
            // The low group comes first: AC 02 gives 0x2C + (2 << 7) = 300.
            length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
            if ((part & 0x80) == 0) break;
        }
        if (length > Remaining()) return Fail("string longer than the data left");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // One UTF-8 encoded character.
    bool Char(char32_t& out) {
        std::uint8_t lead = 0;
        if (!Byte(lead)) return false;
        int extra = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out = lead;
            return true;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte tells how many bytes follow and holds the top bits; minimum is the
            // smallest character that needs this length. E2 82 AC starts with 2, becomes 0x82
            // after the second byte and 0x20AC after the third.
            extra = 1, minimum = 0x80, out = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800, out = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000, out = lead & 0x07;
        } else {
            return Fail("invalid UTF-8 character");
        }
        for (int i = 0; i < extra; ++i) {
            std::uint8_t next = 0;
            if (!Byte(next)) return false;
            if ((next & 0xC0) != 0x80) return Fail("invalid UTF-8 character");
            out = (out << 6) | (next & 0x3F);
        }
        // Refuses characters encoded longer than needed, values beyond the Unicode range and
        // surrogate halves. C0 80, for instance, decodes to 0, which is below the minimum of 0x80
        // for two bytes.
        if (out < minimum || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) {
            return Fail("invalid UTF-8 character");
        }
        return true;
    }

    bool Primitive(PrimitiveType& out) {
        std::uint8_t raw = 0;
        if (!Byte(raw)) return false;
        // 0 and 4 have no enumerator and 16 is the highest, so the cast below always gives a
        // declared type.
        if (raw == 0 || raw == 4 || raw > 16) return Fail("invalid primitive type " + std::to_string(raw));
        out = static_cast<PrimitiveType>(raw);
        return true;
    }

    // Reads a value with no record byte in front, since its type is already known. Each case casts
    // to the exact C++ type before assigning, because that type selects the alternative of Value
    // and PrimitiveTypeOf later reports it.
    bool PrimitiveValue(PrimitiveType type, Value& out) {
        std::uint64_t raw = 0;
        switch (type) {
            case PrimitiveType::Boolean:
                if (!Raw(1, raw)) return false;
                out = raw != 0;
                return true;
            case PrimitiveType::Byte:
                if (!Raw(1, raw)) return false;
                out = static_cast<std::uint8_t>(raw);
                return true;
            case PrimitiveType::SByte:
                if (!Raw(1, raw)) return false;
                // Narrowing to the unsigned type first keeps the bit pattern, so the byte FF
                // becomes -1.
                out = static_cast<std::int8_t>(static_cast<std::uint8_t>(raw));
                return true;
            case PrimitiveType::Char: {
                char32_t c = 0;
                if (!Char(c)) return false;
                out = c;
                return true;
            }
            case PrimitiveType::Decimal: {
                Decimal d;
                if (!String(d.text)) return false;
                out = std::move(d);
                return true;
            }
            case PrimitiveType::Int16:
                if (!Raw(2, raw)) return false;
                out = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
                return true;
            case PrimitiveType::UInt16:
                if (!Raw(2, raw)) return false;
                out = static_cast<std::uint16_t>(raw);
                return true;
            case PrimitiveType::Int32:
                if (!Raw(4, raw)) return false;
                out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
                return true;
            case PrimitiveType::UInt32:
                if (!Raw(4, raw)) return false;
                out = static_cast<std::uint32_t>(raw);
                return true;
            case PrimitiveType::Single:
                if (!Raw(4, raw)) return false;
                // The bits are reinterpreted, not converted, so NaN payloads and negative zero are
                // not normalized.
                out = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
                return true;
            case PrimitiveType::Int64:
                if (!Raw(8, raw)) return false;
                out = static_cast<std::int64_t>(raw);
                return true;
            case PrimitiveType::UInt64:
                if (!Raw(8, raw)) return false;
                out = raw;
                return true;
            case PrimitiveType::Double:
                if (!Raw(8, raw)) return false;
                out = std::bit_cast<double>(raw);
                return true;
            case PrimitiveType::TimeSpan:
                if (!Raw(8, raw)) return false;
                out = TimeSpan{static_cast<std::int64_t>(raw)};
                return true;
            case PrimitiveType::DateTime:
                if (!Raw(8, raw)) return false;
                out = DateTime{raw};
                return true;
        }
        return Fail("invalid primitive type");
    }

    // Called before the values are read, so a declared count meets the limit before memory is
    // reserved for it. Objects that reuse a class layout are charged for their members again, as
    // each has its own values.
    bool ChargeElements(std::uint64_t count) {
        elements_ += count;
        if (elements_ > limits_.maxElements) {
            return Fail("more than " + std::to_string(limits_.maxElements) + " members and elements");
        }
        return true;
    }

    // Libraries count here as well as objects; nulls, references and inline primitives do not.
    bool ChargeRecord() {
        if (++records_ > limits_.maxObjects) {
            return Fail("more than " + std::to_string(limits_.maxObjects) + " objects");
        }
        return true;
    }

    // The single way into the graph for strings, classes and arrays, so the object limit and the
    // check for repeated ids hold for all of them.
    bool Register(std::int32_t id, Object object) {
        if (!ChargeRecord()) return false;
        if (!graph_.Put(id, std::move(object))) return Fail("duplicate object id " + std::to_string(id));
        return true;
    }

    // The header is one type byte and four 32-bit numbers. The header id is read only to move past
    // it.
    bool Message() {
        std::uint8_t type = 0;
        if (!Byte(type)) return false;
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail("the data does not start with a serialization header");
        }
        std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
        if (!Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
        if (major != 1 || minor != 0) {
            return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            if (!Byte(type)) return false;
            const auto record = static_cast<RecordType>(type);
            std::int32_t id = 0;
            switch (record) {
                case RecordType::MessageEnd:
                    // The end record is the only successful way out of the loop. Bytes after it
                    // are not read.
                    return Finish(rootId);
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case RecordType::BinaryObjectString:
                    // The id is not used at this level: a top-level object is reached through
                    // references or as the root.
                    if (!StringRecord(id)) return false;
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!ClassRecord(record, 0, id)) return false;
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (!ArrayRecord(record, 0, id)) return false;
                    break;
                default:
                    // Steps back over the type byte so that the error offset points at the record
                    // itself.
                    --pos_;
                    return Fail("unexpected record type " + std::to_string(type));
            }
        }
    }

    // Runs when all objects are registered. Checking references earlier would refuse valid data,
    // since an object may be named before its record appears, as in a cycle.
    bool Finish(std::int32_t rootId) {
        for (const std::int32_t id : references_) {
            if (!graph_.Find(id)) return Fail("reference to missing object " + std::to_string(id));
        }
        if (!graph_.Find(rootId)) return Fail("root object " + std::to_string(rootId) + " is missing");
        graph_.SetRoot(ObjectRef{rootId});
        return true;
    }

    bool Library() {
        std::int32_t id = 0;
        std::string name;
        if (!Int32(id) || !String(name)) return false;
        if (!ChargeRecord()) return false;
        if (!libraries_.try_emplace(id, std::move(name)).second) {
            return Fail("duplicate library id " + std::to_string(id));
        }
        return true;
    }

    // Resolves a library id to its name at once, so the library record must come before the class
    // or type that uses it.
    bool LibraryName(std::string& out) {
        std::int32_t id = 0;
        if (!Int32(id)) return false;
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) return Fail("undefined library id " + std::to_string(id));
        out = found->second;
        return true;
    }

    // Hands the id back so that ValueRecord can make a reference to the string it has just read.
    bool StringRecord(std::int32_t& id) {
        StringObject text;
        if (!Int32(id) || !String(text.text)) return false;
        return Register(id, std::move(text));
    }

    // Reads what follows a type code: a primitive code, a class name, or a class name and library
    // id. The other types carry nothing more, and no byte is consumed for them.
    bool TypeInfo(BinaryType type, MemberType& out) {
        out.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return Primitive(out.primitiveType);
            case BinaryType::SystemClass:
                return String(out.className);
            case BinaryType::Class:
                return String(out.className) && LibraryName(out.libraryName);
            default:
                return true;
        }
    }

    bool BinaryTypeByte(BinaryType& out) {
        std::uint8_t raw = 0;
        if (!Byte(raw)) return false;
        // 7 is the highest BinaryType, so the cast gives a declared one.
        if (raw > 7) return Fail("invalid member type " + std::to_string(raw));
        out = static_cast<BinaryType>(raw);
        return true;
    }

    // Reads a class object, either with its own layout or with one borrowed from an earlier
    // record, then its member values. The id is returned for the caller's reference.
    bool ClassRecord(RecordType record, std::size_t depth, std::int32_t& id) {
        std::shared_ptr<const ClassInfo> shared;
        if (record == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!Int32(id) || !Int32(metadataId)) return false;
            // The layout must already have been read; unlike object references, this one cannot
            // point forward, because the member types are needed to read the values that follow.
            const auto found = metadata_.find(metadataId);
            if (found == metadata_.end()) {
                return Fail("class metadata " + std::to_string(metadataId) + " not found");
            }
            shared = found->second;
        } else {
            auto info = std::make_shared<ClassInfo>();
            std::int32_t count = 0;
            if (!Int32(id) || !String(info->name) || !Count(count, "member count")) return false;
            info->memberNames.resize(static_cast<std::size_t>(count));
            for (auto& name : info->memberNames) {
                if (!String(name)) return false;
            }
            const bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                               record == RecordType::ClassWithMembersAndTypes;
            // Without type information the members keep the default type, Object, so each value is
            // read as a record of its own.
            info->memberTypes.resize(info->memberNames.size());
            if (typed) {
                // All type codes come first and the additional details after them, so two loops
                // are needed. For an Int32 and a String member the bytes are 0, 1, then 8 for the
                // Int32.
                for (auto& type : info->memberTypes) {
                    if (!BinaryTypeByte(type.binaryType)) return false;
                }
                for (auto& type : info->memberTypes) {
                    if (!TypeInfo(type.binaryType, type)) return false;
                }
            }
            const bool hasLibrary =
                record == RecordType::ClassWithMembers || record == RecordType::ClassWithMembersAndTypes;
            if (hasLibrary && !LibraryName(info->libraryName)) return false;
            // Writers give value types, which they lay out inline, negative ids.
            info->isValueType = id < 0;
            shared = std::move(info);
        }
        // Later records of this class, nested ones included, may name this record as their metadata.
        metadata_.try_emplace(id, shared);

        ClassObject object{shared, {}};
        // Success leaves exactly one value per member, which lets ClassObject::Member use a name's
        // index for the value.
        if (!Values(shared->memberTypes, nullptr, shared->memberTypes.size(), depth, object.values)) {
            return false;
        }
        // Registered after its members, so nested objects enter the graph first. A member that
        // refers back to this object is only recorded, and Finish resolves it.
        return Register(id, std::move(object));
    }

    // Reads any of the four array records. The three short forms have one dimension and an element
    // type implied by the record or given as a primitive code; the general form has a full header.
    bool ArrayRecord(RecordType record, std::size_t depth, std::int32_t& id) {
        ArrayObject array;
        std::int32_t length = 0;
        switch (record) {
            case RecordType::ArraySinglePrimitive: {
                PrimitiveType type{};
                if (!Int32(id) || !Int32(length) || !Primitive(type)) return false;
                array.elementType = MemberType::Primitive(type);
                break;
            }
            case RecordType::ArraySingleObject:
                if (!Int32(id) || !Int32(length)) return false;
                array.elementType = MemberType::Object();
                break;
            case RecordType::ArraySingleString:
                if (!Int32(id) || !Int32(length)) return false;
                array.elementType = MemberType::String();
                break;
            default:
                if (!BinaryArrayHeader(id, array)) return false;
                break;
        }
        std::uint64_t total = 1;
        if (record != RecordType::BinaryArray) {
            if (length < 0) return Fail("negative array length");
            array.lengths = {length};
        }
        for (const std::int32_t dimension : array.lengths) {
            const auto size = static_cast<std::uint64_t>(dimension);
            // Dividing before multiplying keeps the product from overflowing. With a limit of 1000
            // and dimensions 50 and 30, the second step finds 50 > 1000 / 30 = 33 and stops. A
            // zero dimension skips the division and makes the total 0.
            if (size != 0 && total > limits_.maxElements / size) {
                return Fail("array larger than " + std::to_string(limits_.maxElements) + " elements");
            }
            total *= size;
        }
        if (!ChargeElements(total)) return false;
        // Primitive elements lie back to back, so 100 doubles need 800 bytes. Other elements
        // cannot be checked this way, because one short record may stand for a long run of nulls.
        if (array.elementType.binaryType == BinaryType::Primitive &&
            total * MinimumSize(array.elementType.primitiveType) > Remaining()) {
            return Fail("array longer than the data left");
        }
        // With an element type given, the list of member types is not used and may be empty.
        if (!Values({}, &array.elementType, static_cast<std::size_t>(total), depth, array.elements)) {
            return false;
        }
        return Register(id, std::move(array));
    }

    bool BinaryArrayHeader(std::int32_t& id, ArrayObject& array) {
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        if (!Int32(id) || !Byte(shape) || !Int32(rank)) return false;
        if (shape > 5) return Fail("invalid array shape " + std::to_string(shape));
        // Checked before the rank sizes the vectors below.
        if (rank < 1 || rank > kMaxRank) return Fail("invalid array rank " + std::to_string(rank));
        array.shape = static_cast<ArrayShape>(shape);
        array.lengths.resize(static_cast<std::size_t>(rank));
        for (auto& length : array.lengths) {
            if (!Int32(length)) return false;
            if (length < 0) return Fail("negative array length");
        }
        const bool offset = array.shape == ArrayShape::SingleOffset ||
                            array.shape == ArrayShape::JaggedOffset ||
                            array.shape == ArrayShape::RectangularOffset;
        // Lower bounds are present only for the offset shapes, one per dimension, and may be
        // negative. Reading them for another shape would take the element type for a bound.
        if (offset) {
            array.lowerBounds.resize(static_cast<std::size_t>(rank));
            for (auto& bound : array.lowerBounds) {
                if (!Int32(bound)) return false;
            }
        }
        BinaryType type{};
        return BinaryTypeByte(type) && TypeInfo(type, array.elementType);
    }

    // Reads count values: members (one type each) or elements (one type for all).
    bool Values(const std::vector<MemberType>& memberTypes, const MemberType* elementType, std::size_t count,
                std::size_t depth, std::vector<Value>& out) {
        // Array elements were already charged in ArrayRecord, so only members are charged here.
        if (elementType == nullptr && !ChargeElements(count)) return false;
        out.reserve(count);
        // Counts by values stored, not records read, as one record can fill several places: for 5
        // values, one string, a run of three nulls and one reference are enough.
        while (out.size() < count) {
            const MemberType& type = elementType ? *elementType : memberTypes[out.size()];
            // A primitive slot has no record byte, so going through ValueRecord would take its
            // data for a record type.
            if (type.binaryType == BinaryType::Primitive) {
                Value value;
                if (!PrimitiveValue(type.primitiveType, value)) return false;
                out.push_back(std::move(value));
                continue;
            }
            Value value;
            std::uint64_t run = 1;
            if (!ValueRecord(depth, value, run)) return false;
            // Compared before inserting, so a run cannot grow the output past count. A run is at
            // least 1, so each pass moves forward.
            if (run > count - out.size()) return Fail("run of nulls longer than the values left");
            out.insert(out.end(), static_cast<std::size_t>(run), value);
        }
        return true;
    }

    // A record standing for one value, or for a run of nulls.
    bool ValueRecord(std::size_t depth, Value& out, std::uint64_t& run) {
        for (;;) {
            std::uint8_t type = 0;
            if (!Byte(type)) return false;
            const auto record = static_cast<RecordType>(type);
            std::int32_t id = 0;
            run = 1;
            switch (record) {
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    // A library may be declared just before the class that needs it. It gives no
                    // value, so the loop goes on to the next record.
                    continue;
                case RecordType::ObjectNull:
                    out = Null{};
                    return true;
                case RecordType::ObjectNullMultiple256: {
                    std::uint8_t nulls = 0;
                    if (!Byte(nulls)) return false;
                    if (nulls == 0) return Fail("empty run of nulls");
                    run = nulls;
                    out = Null{};
                    return true;
                }
                case RecordType::ObjectNullMultiple: {
                    std::int32_t nulls = 0;
                    if (!Int32(nulls)) return false;
                    if (nulls <= 0) return Fail("empty run of nulls");
                    run = static_cast<std::uint64_t>(nulls);
                    out = Null{};
                    return true;
                }
                case RecordType::MemberReference:
                    if (!Int32(id)) return false;
                    // The target may not have been read yet, so the id is only noted here.
                    references_.push_back(id);
                    out = ObjectRef{id};
                    return true;
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType primitive{};
                    // A primitive in an Object slot names its own type, and it is stored directly
                    // in the value, not as an object of the graph.
                    return Primitive(primitive) && PrimitiveValue(primitive, out);
                }
                case RecordType::BinaryObjectString:
                    if (!StringRecord(id)) return false;
                    out = ObjectRef{id};
                    return true;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    // Bounds the recursion through ClassRecord, ArrayRecord and Values. Top-level
                    // records have depth 0, so a limit of 2 allows two levels below them and
                    // refuses a third.
                    if (depth + 1 > limits_.maxDepth) return Fail("records nested too deeply");
                    if (!ClassRecord(record, depth + 1, id)) return false;
                    out = ObjectRef{id};
                    return true;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (depth + 1 > limits_.maxDepth) return Fail("records nested too deeply");
                    if (!ArrayRecord(record, depth + 1, id)) return false;
                    out = ObjectRef{id};
                    return true;
                default:
                    --pos_;
                    return Fail("unexpected record type " + std::to_string(type));
            }
        }
    }
};

}  // namespace

// The graph owns copies of all text, so the bytes need to live only for the duration of the call.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace engine::nrbf
