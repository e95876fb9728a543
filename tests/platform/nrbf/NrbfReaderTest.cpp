/*
 * Checks Read against messages assembled byte by byte, covering both legal input that another
 * writer could produce and broken input, with no outside program. Bytes appends records in call
 * order and, apart from string length prefixes, works out nothing itself, so each test is
 * responsible for ids and counts that agree, or deliberately don't. The first tests inspect the
 * returned Graph; a table of broken messages then pins the error texts, and limits are probed at
 * their exact boundary. The last two tests take a message made by Write, cut it at every length
 * and overwrite each byte in turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Dictionary.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

// Builds messages record by record, malformed ones included.
class Bytes {
  public:
    Bytes& u8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    // Lowest byte first, as the format requires. The value goes through an unsigned type so that
    // negative numbers shift predictably: 1000000 is 0x000F4240 and becomes 40 42 0F 00, while -1
    // becomes four times FF.
    Bytes& i32(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> values) {
        bytes_.insert(bytes_.end(), values);
        return *this;
    }
    // The prefix counts bytes, not characters, in groups of seven bits with the lowest first; a
    // set top bit says another group follows. For 130 bytes the loop emits 0x82 and leaves 130 >>
    // 7 = 1, giving 82 01. The cast drops the bits above the eighth, which later rounds emit.
    Bytes& str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            u8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        u8(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // Record type 0: the root's id, a header id, then major version 1 and minor version 0. The
    // root id may name an object that comes later in the message.
    Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(std::int32_t id, std::string_view name = "Lib") { return u8(12).i32(id).str(name); }
    Bytes& string(std::int32_t id, std::string_view text) { return u8(6).i32(id).str(text); }
    Bytes& end() { return u8(11); }
    // Appends the end record each time it is called, then copies the bytes out through the
    // conversion below.
    std::vector<std::uint8_t> done() { return end(); }
    // Announces the elements only; the caller must append records that fill exactly this many.
    Bytes& objectArray(std::int32_t id, std::int32_t length) { return u8(16).i32(id).i32(length); }
    // The form with a four-byte count. Tests that want the one-byte form write record type 13 by
    // hand.
    Bytes& nullRun(std::int32_t count) { return u8(14).i32(count); }
    // ClassWithMembersAndTypes of one member of binary type `type` with no extra type info.
    Bytes& oneMemberClass(std::int32_t id, std::string_view name, std::uint8_t type,
                          std::int32_t library = 2) {
        return u8(5).i32(id).str(name).i32(1).str("m").u8(type).i32(library);
    }

    // Implicit, so a whole chain of calls can stand where a byte vector is expected. It copies,
    // which is why a chain that starts from a temporary Bytes is fine.
    operator std::vector<std::uint8_t>() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A member of this type takes a complete record as its value: a reference, a nested object, a
// typed primitive or null.
constexpr std::uint8_t kObject = 2;

// Dereferences without checking, so the root must be a class that has this member; the reference
// lives only as long as the graph.
const Value& MemberOf(const Graph& graph, std::string_view name) {
    return *graph.RootClass()->Member(name);
}

TEST(NrbfReaderTest, ReadsClassMembersByNameWithTheirTypes) {
    Bytes b;
    b.header().library(2, "Any library name");
    b.u8(5).i32(1).str("Thing").i32(3).str("n").str("s").str("d");  // members
    // Type bytes for all members come first, then the extra information only for those that need
    // any: 8 (Int32) for "n" and 6 (Double) for "d", nothing for the string.
    b.raw({0, 1, 0}).u8(8).u8(6).i32(2);                            // their types, the library
    // Primitives follow bare, without a record type, since the class has declared them; the string
    // is a record with an id of its own. The last eight bytes are 1.0, lowest byte first.
    b.i32(42).string(3, "hi").raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // their values
    const auto read = Read(b.done());
    ASSERT_TRUE(read) << read.error().message;
    const Graph& g = read.value();
    EXPECT_EQ(g.RootClass()->Name(), "Thing");
    EXPECT_EQ(g.RootClass()->info->libraryName, "Any library name");
    EXPECT_EQ(MemberOf(g, "n"), Value(std::int32_t{42}));
    EXPECT_EQ(g.FindString(MemberOf(g, "s"))->text, "hi");
    EXPECT_EQ(MemberOf(g, "d"), Value(1.0));
    EXPECT_EQ(g.RootClass()->Member("absent"), nullptr);
}

// What a conforming writer may do besides what BinaryFormatter happens to do.
TEST(NrbfReaderTest, AcceptsForwardReferencesIdsInAnyOrderAndSharedStrings) {
    Bytes b;
    b.header(100).library(9);
    b.u8(5).i32(100).str("Root").i32(4).str("a").str("b").str("s").str("t");
    // Class members carry a class name and a library id, string members nothing; the final 9 is
    // the library of Root itself.
    b.raw({4, 4, 1, 1}).str("Item").i32(9).str("Item").i32(9).i32(9);
    b.u8(9).i32(7).u8(9).i32(3).u8(9).i32(50).u8(9).i32(50);  // all four refer to later records
    b.string(50, "shared");
    b.u8(5).i32(3).str("Item").i32(1).str("v").u8(0).u8(8).i32(9).i32(30);
    // Record type 1 takes its member list from object 3 and adds only a new id and the values.
    // Since "a" refers to 7 and "b" to 3, they must come out as 70 and 30, not in the order the
    // records appear.
    b.u8(1).i32(7).i32(3).i32(70);
    const auto read = Read(b.done());
    ASSERT_TRUE(read) << read.error().message;
    const Graph& g = read.value();
    EXPECT_EQ(*g.FindClass(MemberOf(g, "a"))->Member("v"), Value(std::int32_t{70}));
    EXPECT_EQ(*g.FindClass(MemberOf(g, "b"))->Member("v"), Value(std::int32_t{30}));
    // Compares addresses, so two separate strings with equal text would fail.
    EXPECT_EQ(g.FindString(MemberOf(g, "s")), g.FindString(MemberOf(g, "t")));
    EXPECT_EQ(g.FindString(MemberOf(g, "t"))->text, "shared");
}

TEST(NrbfReaderTest, AcceptsUntypedClassRecordsAndLibrariesBetweenValues) {
    Bytes untyped;
    untyped.header();
    // Record type 2 gives member names but neither types nor a library. Each value must therefore
    // say what it is: 8 introduces a primitive followed by its type code, 9 for Int64 and 6 for
    // Double, and 10 is null.
    untyped.u8(2).i32(1).str("System.Thing").i32(3).str("x").str("y").str("z");
    untyped.u8(8).u8(9).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    untyped.u8(8).u8(6).raw({0, 0, 0, 0, 0, 0, 0x04, 0x40});
    untyped.u8(10);
    const auto read = Read(untyped.done());
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(MemberOf(read.value(), "x"), Value(std::int64_t{-1}));
    EXPECT_EQ(MemberOf(read.value(), "y"), Value(2.5));
    EXPECT_TRUE(std::holds_alternative<Null>(MemberOf(read.value(), "z")));

    Bytes nested;
    nested.header().library(2).oneMemberClass(1, "Outer", kObject);
    nested.library(3, "Another");  // inside the member value, before the record that needs it
    // Record type 3 names a library but no member types, so "k" is a typed primitive too: 8, then
    // 1 for Boolean, then the value 1.
    nested.u8(3).i32(4).str("Inner").i32(1).str("k").i32(3).u8(8).u8(1).u8(1);
    const auto inner = Read(nested.done());
    ASSERT_TRUE(inner) << inner.error().message;
    const ClassObject* object = inner.value().FindClass(MemberOf(inner.value(), "m"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->info->libraryName, "Another");
    EXPECT_EQ(*object->Member("k"), Value(true));
}

TEST(NrbfReaderTest, NullRunsFillArrayElements) {
    Bytes b;
    b.header().objectArray(1, 300);
    // Two nulls, one typed Int32 and 297 nulls make exactly 300 elements, so the 5 lands at index
    // 2 and the second run covers 3 to 299.
    b.u8(13).u8(2).u8(8).u8(8).i32(5).nullRun(297);
    const std::vector<std::uint8_t> bytes = b.end();
    const auto read = Read(bytes);
    ASSERT_TRUE(read) << read.error().message;
    const ArrayObject* array = read.value().FindArray(read.value().Root());
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->elements.size(), 300u);
    EXPECT_TRUE(std::holds_alternative<Null>(array->elements[1]));
    EXPECT_EQ(array->elements[2], Value(std::int32_t{5}));
    EXPECT_TRUE(std::holds_alternative<Null>(array->elements[299]));
}

TEST(NrbfReaderTest, CyclesAreReferencesNotCopies) {
    // The member refers to id 1, the object whose own members are still being read, so the reader
    // can't depend on a target being complete.
    const std::vector<std::uint8_t> bytes =
        Bytes().header().library(2).oneMemberClass(1, "Node", kObject).u8(9).i32(1).end();
    const auto read = Read(bytes);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.value().FindClass(MemberOf(read.value(), "m")), read.value().RootClass());
}

TEST(NrbfReaderTest, BytesAfterTheEndRecordAreIgnored) {
    std::vector<std::uint8_t> bytes = Bytes().header().string(1, "root").end().raw({0xDE, 0xAD});
    const auto read = Read(bytes);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.value().FindString(read.value().Root())->text, "root");
}

// Deeply nested inline records, each naming the first as its metadata.
std::vector<std::uint8_t> Nested(int depth) {
    // Each level's only member is the next record, so the levels stay open until the single null
    // at the end closes them all. Ids start at 10 to keep clear of the first object's id, which
    // every level repeats as its metadata.
    Bytes bytes;
    bytes.header().library(2).oneMemberClass(1, "Node", kObject);
    for (int i = 0; i < depth; ++i) bytes.u8(1).i32(i + 10).i32(1);
    bytes.u8(10);
    return bytes.end();
}

// The error is a part of the expected message, not all of it, so a case may leave out details such
// as a number.
struct Malformed {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

std::vector<Malformed> MalformedCases() {
    // Wraps the given records in a header, library 2 and an end record, so a case shows only the
    // part that is wrong. The cast makes the lambda return the bytes and not the builder.
    const auto withClass = [](std::function<void(Bytes&)> values) {
        Bytes b;
        b.header().library(2);
        values(b);
        return static_cast<std::vector<std::uint8_t>>(b.end());
    };
    // Some numbers, worked out: the prefix E8 07 claims 104 + 7 * 128 = 1000 bytes where four
    // follow. In the fifth prefix byte, 0F reaches bit 31, one more than a signed length can hold.
    // Three dimensions of 0x7FFFFFFF multiply to nearly 2^93, too much even for 64 bits. A run of
    // nulls fills a huge array from a few bytes, so the size of the data can't bound it. Two
    // arrays of 3000000 each stay below 4194304 but not together, which shows that the limit
    // covers the whole message.
    return {
        {"empty input", {}, "unexpected end of data"},
        {"no header", Bytes().string(1, "x").end(), "does not start with a serialization header"},
        {"unsupported version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(),
         "unsupported format version 2.0"},
        {"no end record", Bytes().header().string(1, "x"), "unexpected end of data"},
        {"unknown record type", Bytes().header().u8(0x20).end(), "unexpected record type 32"},
        {"method call record", Bytes().header().u8(21).end(), "unexpected record type 21"},
        {"reference at top level", Bytes().header().u8(9).i32(1).end(), "unexpected record type 9"},
        {"string longer than the data", Bytes().header().u8(6).i32(1).raw({0xE8, 0x07}).str("abc").end(),
         "string longer than the data left"},
        {"length prefix of six bytes",
         Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).end(),
         "string length prefix out of range"},
        {"length over 31 bits", Bytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).end(),
         "string length prefix out of range"},
        {"huge member count", Bytes().header().u8(4).i32(1).str("C").i32(0x7FFFFFFF).end(),
         "member count exceeds the data left"},
        {"negative member count", Bytes().header().u8(4).i32(1).str("C").i32(-1).end(),
         "negative member count"},
        {"primitive array beyond the limit", Bytes().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).end(),
         "array larger than"},
        {"primitive array longer than the data",
         Bytes().header().u8(15).i32(1).i32(1000000).u8(8).i32(1).end(), "array longer than the data left"},
        {"negative array length", Bytes().header().u8(16).i32(1).i32(-1).end(), "negative array length"},
        {"null run filling a huge array",
         Bytes().header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end(), "array larger than"},
        {"members beyond the limit",
         Bytes()
             .header()
             .objectArray(1, 3000000)
             .nullRun(3000000)
             .objectArray(2, 3000000)
             .nullRun(3000000)
             .end(),
         "more than 4194304 members and elements"},
        {"null run longer than the array", Bytes().header().u8(16).i32(1).i32(2).u8(13).u8(3).end(),
         "run of nulls longer than the values left"},
        {"empty null run", Bytes().header().u8(16).i32(1).i32(2).u8(13).u8(0).end(), "empty run of nulls"},
        {"negative null run", Bytes().header().u8(16).i32(1).i32(2).u8(14).i32(-5).end(),
         "empty run of nulls"},
        {"array dimensions overflowing",
         Bytes()
             .header()
             .u8(7)
             .i32(1)
             .u8(2)
             .i32(3)
             .i32(0x7FFFFFFF)
             .i32(0x7FFFFFFF)
             .i32(0x7FFFFFFF)
             .raw({0, 8})
             .end(),
         "array larger than"},
        {"array rank zero", Bytes().header().u8(7).i32(1).u8(0).i32(0).u8(0).u8(8).end(),
         "invalid array rank 0"},
        {"array rank huge", Bytes().header().u8(7).i32(1).u8(2).i32(1000000).end(), "invalid array rank"},
        {"array shape unknown", Bytes().header().u8(7).i32(1).u8(9).i32(1).i32(1).u8(0).u8(8).end(),
         "invalid array shape 9"},
        {"dangling reference", withClass([](Bytes& b) { b.oneMemberClass(1, "C", kObject).u8(9).i32(99); }),
         "reference to missing object 99"},
        {"missing root", Bytes().header(5).string(1, "x").end(), "root object 5 is missing"},
        {"duplicate object id", Bytes().header().string(1, "x").string(1, "y").end(),
         "duplicate object id 1"},
        {"duplicate library id", Bytes().header().library(2).library(2).string(1, "x").end(),
         "duplicate library id 2"},
        {"class id without metadata", Bytes().header().u8(1).i32(1).i32(77).end(),
         "class metadata 77 not found"},
        {"undefined library", Bytes().header().oneMemberClass(1, "C", kObject, 9).u8(10).end(),
         "undefined library id 9"},
        {"primitive type 0",
         withClass([](Bytes& b) { b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(0).i32(2); }),
         "invalid primitive type 0"},
        {"primitive type 4",
         withClass([](Bytes& b) { b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(4).i32(2); }),
         "invalid primitive type 4"},
        {"primitive type null",
         withClass([](Bytes& b) { b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(17).i32(2); }),
         "invalid primitive type 17"},
        {"primitive type string",
         withClass([](Bytes& b) { b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(18).i32(2); }),
         "invalid primitive type 18"},
        {"typed primitive of no type",
         withClass([](Bytes& b) { b.oneMemberClass(1, "C", kObject).u8(8).u8(200); }),
         "invalid primitive type 200"},
        {"member type unknown",
         withClass([](Bytes& b) { b.u8(5).i32(1).str("C").i32(1).str("m").u8(8).i32(2); }),
         "invalid member type 8"},
        {"char not UTF-8", withClass([](Bytes& b) {
             // 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte.
             b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(3).i32(2).raw({0xC3, 0x28});
         }),
         "invalid UTF-8 character"},
        {"char overlong", withClass([](Bytes& b) {
             // Two bytes spent on the value 0, which fits in one; UTF-8 allows only the shortest
             // form.
             b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(3).i32(2).raw({0xC0, 0x80});
         }),
         "invalid UTF-8 character"},
        {"char surrogate", withClass([](Bytes& b) {
             // Decodes to 0xD800, the first surrogate, which is not a character by itself.
             b.u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(3).i32(2).raw({0xED, 0xA0, 0x80});
         }),
         "invalid UTF-8 character"},
        {"deep nesting", Nested(100000), "records nested too deeply"},
    };
}

TEST(NrbfReaderTest, MalformedInputEndsTheReadWithAnError) {
    for (const Malformed& test : MalformedCases()) {
        // Adds the case's name to any failure inside the loop, as the assertions are the same for
        // all cases.
        SCOPED_TRACE(test.name);
        const auto read = Read(test.bytes);
        // Fatal, because the checks after it need an error to look at; the first message that
        // reads successfully ends the whole test.
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().message.find(test.error), std::string::npos) << read.error().message;
        // An offset equal to the size is allowed: data that runs out is noticed at its end, and
        // for the empty input both are 0.
        EXPECT_LE(read.error().offset, test.bytes.size());
    }
}

TEST(NrbfReaderTest, LimitsBoundObjectsElementsAndDepth) {
    Bytes strings;
    strings.header();
    for (int i = 1; i <= 11; ++i) strings.string(i, "s");
    const std::vector<std::uint8_t> many = strings.end();
    // The three limits are depth, objects and elements, in that order. Each is inclusive, so every
    // pair of calls tries the largest value that passes and one step beyond.
    EXPECT_TRUE(Read(many, ReadLimits{64, 11, 100}));
    const auto tooMany = Read(many, ReadLimits{64, 10, 100});
    ASSERT_FALSE(tooMany);
    EXPECT_NE(tooMany.error().message.find("more than 10 objects"), std::string::npos);

    const std::vector<std::uint8_t> array = Bytes().header().u8(16).i32(1).i32(50).u8(14).i32(50).end();
    // Null elements count towards the third limit even though a single record supplies all 50.
    EXPECT_TRUE(Read(array, ReadLimits{64, 10, 50}));
    EXPECT_FALSE(Read(array, ReadLimits{64, 10, 49}));

    // The outermost object isn't counted: Nested(8) holds nine objects inside one another and
    // still passes a depth of 8.
    EXPECT_TRUE(Read(Nested(8), ReadLimits{8, 100, 100}));
    EXPECT_FALSE(Read(Nested(9), ReadLimits{8, 100, 100}));
}

// A message with every kind of record this codec writes.
std::vector<std::uint8_t> Sample() {
    Graph g;
    const auto info = std::make_shared<const ClassInfo>(
        ClassInfo{"Sample",
                  "Lib",
                  {"name", "quests", "numbers", "self"},
                  {MemberType::String(), MemberType::SystemClass(std::string(kStringDoubleDictionaryClass)),
                   MemberType::PrimitiveArray(PrimitiveType::Int32), MemberType::Class("Sample", "Lib")},
                  false});
    // The keys cover plain ASCII, a two-byte character and 130 bytes, the last needing a length
    // prefix of two bytes, so cuts and corruption also hit the middle of such sequences.
    const StringDoubleEntries quests = {{"a", 1.5}, {"b\xC3\xA9", -2}, {std::string(130, 'k'), 3}};
    const ObjectRef numbers =
        g.Add(ArrayObject{ArrayShape::Single, MemberType::Primitive(PrimitiveType::Int32), {2}, {}, {1, 2}});
    const ObjectRef root =
        g.Add(ClassObject{info, {g.AddString("me"), AddStringDoubleDictionary(g, quests), numbers, Null{}}});
    g.SetRoot(root);
    return Write(g).value();
}

TEST(NrbfReaderTest, EveryTruncationFailsCleanly) {
    const std::vector<std::uint8_t> bytes = Sample();
    // The whole message must read first; otherwise the failures below could have a cause other
    // than the cut.
    ASSERT_TRUE(Read(bytes));
    // Starts at the empty prefix and ends one byte short of the whole, where only the end record
    // is missing; even that must be an error.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const auto read = Read(std::span(bytes.data(), size));
        EXPECT_FALSE(read) << "prefix of " << size << " bytes";
    }
}

TEST(NrbfReaderTest, CorruptedBytesNeverCrash) {
    const std::vector<std::uint8_t> bytes = Sample();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Zero clears the byte, 0x80 leaves only the top bit, which in a string's length prefix
        // asks for another byte and in the last byte of an int32 makes it negative, and 0xFF sets
        // every bit.
        for (const std::uint8_t value : {0x00, 0x80, 0xFF}) {
            // A fresh copy each time, so that exactly one position is changed per attempt.
            std::vector<std::uint8_t> corrupt = bytes;
            corrupt[at] = value;
            const auto read = Read(corrupt);
            // Either outcome is accepted, since some changes, such as one inside a string's text,
            // can leave a readable message. Only a graph that was read goes on to the dictionary
            // reader and the writer, whose results are discarded because surviving the call is the
            // point.
            if (!read) continue;
            const ClassObject* root = read.value().RootClass();
            // The damage may have made the root something other than a class or altered the
            // member's name, so both are checked before use.
            if (root && root->Member("quests")) {
                (void)ReadStringDoubleDictionary(read.value(), *root->Member("quests"));
            }
            (void)Write(read.value());
        }
    }
}

}  // namespace
}  // namespace engine::nrbf
