/*
 * Checks the NRBF writer byte by byte against hand-built streams and by reading the output back,
 * then does the same for the string-to-double dictionary built on top. Tests fill a Graph with
 * objects, name one as root and pass it to Write, mostly through a helper that unwraps the result.
 * The dictionary tests work one layer higher: entries become a graph, the graph becomes bytes, and
 * the entries must come back from the graph that Read returns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/Dictionary.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The two lists run in parallel: types[i] declares members[i]. Several objects can share the
// returned description, as both nodes of the layout test do, while a second call makes a separate
// description even for equal arguments.
std::shared_ptr<const ClassInfo> Info(std::string name, std::vector<std::string> members,
                                      std::vector<MemberType> types, std::string library = "L",
                                      bool valueType = false) {
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), std::move(library), std::move(members), std::move(types), valueType});
}

// Failure is reported with EXPECT because the fatal ASSERT macros cannot be used in a function
// that returns a value. The caller carries on with an empty vector, so a later mismatch in the
// same test may only be a consequence.
Bytes Written(const Graph& graph) {
    auto bytes = Write(graph);
    EXPECT_TRUE(bytes) << bytes.error().message;
    return bytes ? bytes.value() : Bytes{};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A single length byte is enough only up to 127. Longer text needs the multi-byte prefix that
// LengthPrefixGrowsBySevenBits covers, so keep the names passed here short.
Bytes Text(std::string_view text) {
    Bytes bytes = {static_cast<std::uint8_t>(text.size())};
    for (const char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

const Bytes kHeader = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};

// The root is added last, yet it comes out with id 1, the library with 2 and the other node with
// 3: ids in the stream follow the order of writing, not of Add. The second node's record holds
// only its own id and the 1 of the object whose class description it reuses, so names and types
// appear once.
TEST(NrbfWriterTest, LaysOutLibraryClassMetadataOnceAndReferencesInOrder) {
    const auto node =
        Info("A", {"x", "next"}, {MemberType::Primitive(PrimitiveType::Int32), MemberType::Class("A", "L")});
    Graph g;
    const ObjectRef second = g.Add(ClassObject{node, {std::int32_t{8}, Null{}}});
    g.SetRoot(g.Add(ClassObject{node, {std::int32_t{7}, second}}));

    const Bytes expected = Concat({kHeader,
                                   {12, 2, 0, 0, 0},
                                   Text("L"),
                                   {5, 1, 0, 0, 0},
                                   Text("A"),
                                   {2, 0, 0, 0},
                                   Text("x"),
                                   Text("next"),
                                   {0, 4, 8},
                                   Text("A"),
                                   {2, 0, 0, 0},
                                   {2, 0, 0, 0},
                                   {7, 0, 0, 0},
                                   {9, 3, 0, 0, 0},
                                   {1, 3, 0, 0, 0, 1, 0, 0, 0},
                                   {8, 0, 0, 0},
                                   {10},
                                   {11}});
    EXPECT_EQ(Written(g), expected);
}

// Inline objects draw their ids from the same sequence with the sign flipped: the holder is 1, the
// library 2, then come -3 and -4. As a little-endian 32-bit number, -3 is FD FF FF FF.
TEST(NrbfWriterTest, ValueTypesGoInlineUnderNegativeIds) {
    const auto point = Info("P", {"v"}, {MemberType::Primitive(PrimitiveType::Byte)}, "L", true);
    const auto holder = Info("H", {"a", "b"}, {MemberType::Class("P", "L"), MemberType::Class("P", "L")});
    Graph g;
    // Two equal but separate points are needed, because one value-type object held by two members
    // is among the graphs that Write has to refuse.
    g.SetRoot(g.Add(ClassObject{
        holder,
        {g.Add(ClassObject{point, {std::uint8_t{5}}}), g.Add(ClassObject{point, {std::uint8_t{5}}})}}));
    const Bytes bytes = Written(g);
    // Both members are written in place, the second of the same class by metadata id -3.
    const Bytes tail = Concat({{5, 0xFD, 0xFF, 0xFF, 0xFF},
                               Text("P"),
                               {1, 0, 0, 0},
                               Text("v"),
                               {0, 2, 2, 0, 0, 0},
                               {5},
                               {1, 0xFC, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF},
                               {5},
                               {11}});
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end()), tail);

    const auto read = Read(bytes);
    ASSERT_TRUE(read) << read.error().message;
    const ClassObject* a = read.value().FindClass(*read.value().RootClass()->Member("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->info->isValueType);
    EXPECT_EQ(*a->Member("v"), Value(std::uint8_t{5}));
}

TEST(NrbfWriterTest, SharedObjectsAndCyclesAreWrittenOnceAndReferenced) {
    const auto node = Info("N", {"self", "text", "again"},
                           {MemberType::Class("N", "L"), MemberType::String(), MemberType::String()});
    Graph g;
    const ObjectRef text = g.AddString("t");
    const ObjectRef root = g.Add(ClassObject{node, {Null{}, text, text}});
    // The root's reference exists only after Add, so a cycle cannot be given at construction. The
    // first value starts as Null and is overwritten in the stored object; Find hands out a const
    // object, hence the cast.
    std::get<ClassObject>(const_cast<Object&>(*g.Find(root.id))).values[0] = root;
    g.SetRoot(root);
    const Bytes bytes = Written(g);
    // Member by member: a reference back to the root's id 1, the string in full as object 3, then
    // only a reference to 3 for its second use.
    const Bytes values = Concat({{9, 1, 0, 0, 0}, {6, 3, 0, 0, 0}, Text("t"), {9, 3, 0, 0, 0}, {11}});
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(values.size()), bytes.end()), values);
}

TEST(NrbfWriterTest, LengthPrefixGrowsBySevenBits) {
    // Each byte holds seven bits, lowest first, with the high bit set while more follow. 200 is 1
    // * 128 + 72, so the first byte is 72 + 128 = 0xC8 and the second is 1. The lengths 127 and
    // 128, and 16383 and 16384, lie on either side of a point where the prefix gains a byte.
    const std::vector<std::pair<std::size_t, Bytes>> cases = {
        {0, {0x00}},         {127, {0x7F}},         {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& [length, prefix] : cases) {
        SCOPED_TRACE(length);
        Graph g;
        g.SetRoot(g.AddString(std::string(length, 'y')));
        const Bytes bytes = Written(g);
        // One byte of record type and four of object id come before the length, so the prefix
        // begins at 17 + 5 = 22.
        const std::size_t at = kHeader.size() + 5;
        ASSERT_GE(bytes.size(), at + prefix.size());
        EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + static_cast<std::ptrdiff_t>(at + prefix.size())),
                  prefix);
        const auto read = Read(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value().FindString(read.value().Root())->text, std::string(length, 'y'));
    }
}

TEST(NrbfWriterTest, RunsOfNullsCollapse) {
    // One null has a form without a count, 2 to 255 nulls take a one-byte count, and from 256 on
    // the count has four bytes, lowest first: 70000 is 0x11170, which gives 0x70, 0x11, 1, 0.
    const std::vector<std::pair<std::size_t, Bytes>> cases = {
        {1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}, {70000, {14, 0x70, 0x11, 1, 0}}};
    for (const auto& [run, encoded] : cases) {
        SCOPED_TRACE(run);
        Graph g;
        std::vector<Value> elements(run, Null{});
        elements.push_back(true);
        g.SetRoot(g.Add(ArrayObject{
            ArrayShape::Single, MemberType::Object(), {static_cast<std::int32_t>(run + 1)}, {}, elements}));
        const Bytes bytes = Written(g);
        const Bytes expected =
            Concat({kHeader,
                    {16, 1, 0, 0, 0},
                    {static_cast<std::uint8_t>(run + 1), static_cast<std::uint8_t>((run + 1) >> 8),
                     static_cast<std::uint8_t>((run + 1) >> 16), 0},
                    encoded,
                    {8, 1, 1},
                    {11}});
        EXPECT_EQ(bytes, expected);
        const auto read = Read(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value().FindArray(read.value().Root())->elements, elements);
    }
}

TEST(NrbfWriterTest, PrimitivesRoundTripBitForBit) {
    // Mostly the extremes of each type, where a wrong width or sign shows. The two characters take
    // two and three bytes in UTF-8, and the DateTime pattern sets the two highest bits and the
    // lowest.
    const std::vector<Value> values = {true,
                                       std::uint8_t{255},
                                       std::int8_t{-128},
                                       char32_t{U'\u00E9'},
                                       char32_t{U'\u20AC'},
                                       std::int16_t{-32768},
                                       std::uint16_t{65535},
                                       std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::uint32_t>::max(),
                                       std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::uint64_t>::max(),
                                       -0.0f,
                                       -0.0,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::denorm_min(),
                                       Decimal{"-79228162514264337593543950335"},
                                       TimeSpan{-1},
                                       DateTime{0xC000000000000001ull}};
    Graph g;
    g.SetRoot(g.Add(ArrayObject{
        ArrayShape::Single, MemberType::Object(), {static_cast<std::int32_t>(values.size())}, {}, values}));
    const auto read = Read(Written(g));
    ASSERT_TRUE(read) << read.error().message;
    const auto& elements = read.value().FindArray(read.value().Root())->elements;
    ASSERT_EQ(elements.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i], values[i]);
        // Negative and positive zero compare equal, so the check above would accept a lost sign.
        if (const auto* d = std::get_if<double>(&values[i])) {
            EXPECT_EQ(std::signbit(*d), std::signbit(std::get<double>(elements[i])));
        }
    }

    // NaN compares unequal to itself: its bits must come back.
    Graph nan;
    const double quiet = std::numeric_limits<double>::quiet_NaN();
    nan.SetRoot(nan.Add(
        ArrayObject{ArrayShape::Single, MemberType::Primitive(PrimitiveType::Double), {1}, {}, {quiet}}));
    const auto back = Read(Written(nan));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(
                  std::get<double>(back.value().FindArray(back.value().Root())->elements[0])),
              std::bit_cast<std::uint64_t>(quiet));
}

TEST(NrbfWriterTest, RefusesGraphsThatDoNotFitTheirDeclarations) {
    // Each call makes a new description, but the class is C in library L every time. Two calls
    // with different types in one graph therefore declare the same class in two ways, which one
    // case below does on purpose.
    const auto one = [](MemberType type) { return Info("C", {"m"}, {std::move(type)}); };
    const auto loop = Info("V", {"next"}, {MemberType::Class("V", "L")}, "L", true);
    struct Case {
        std::string name;
        std::function<void(Graph&)> build;
    };
    const std::vector<Case> cases = {
        {"no root", [](Graph&) {}},
        {"primitive of another type",
         [&](Graph& g) {
             g.SetRoot(g.Add(ClassObject{one(MemberType::Primitive(PrimitiveType::Int32)), {1.5}}));
         }},
        {"primitive where an object is declared",
         [&](Graph& g) {
             g.SetRoot(g.Add(ClassObject{one(MemberType::String()), {std::int32_t{1}}}));
         }},
        {"class where a string is declared",
         [&](Graph& g) {
             const ObjectRef other = g.Add(ClassObject{one(MemberType::Object()), {Null{}}});
             // The holder is named D because two differing descriptions of C would be a conflict
             // of their own, and this case is about the string member.
             g.SetRoot(g.Add(ClassObject{Info("D", {"m"}, {MemberType::String()}), {other}}));
         }},
        {"reference to a missing object",
         [&](Graph& g) {
             g.SetRoot(g.Add(ClassObject{one(MemberType::Object()), {ObjectRef{99}}}));
         }},
        {"fewer values than members",
         [&](Graph& g) {
             g.SetRoot(g.Add(ClassObject{one(MemberType::Object()), {}}));
         }},
        {"one class declared twice differently",
         [&](Graph& g) {
             const ObjectRef other = g.Add(ClassObject{one(MemberType::String()), {Null{}}});
             g.SetRoot(g.Add(ClassObject{one(MemberType::Object()), {other}}));
         }},
        {"array elements not matching its lengths",
         [](Graph& g) {
             g.SetRoot(g.Add(ArrayObject{ArrayShape::Single, MemberType::Object(), {3}, {}, {Null{}}}));
         }},
        {"value-type object held twice",
         [&](Graph& g) {
             const ObjectRef v = g.Add(ClassObject{loop, {Null{}}});
             g.SetRoot(g.Add(ClassObject{
                 Info("T", {"a", "b"}, {MemberType::Class("V", "L"), MemberType::Class("V", "L")}), {v, v}}));
         }},
        {"value type containing itself",
         [&](Graph& g) {
             const ObjectRef v = g.Add(ClassObject{loop, {Null{}}});
             // Closing the loop works as in the cycle test, but for a value type it has no finite
             // form: a value is written inside its holder, so writing v would mean writing v again
             // within itself.
             std::get<ClassObject>(const_cast<Object&>(*g.Find(v.id))).values[0] = v;
             g.SetRoot(g.Add(ClassObject{one(MemberType::Class("V", "L")), {v}}));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Graph g;
        test.build(g);
        EXPECT_FALSE(Write(g));
    }
}

TEST(NrbfDictionaryTest, HashSizeFollowsDotNetGrowth) {
    // Bucket counts observed from .NET's dictionary after n insertions.
    const std::vector<std::pair<std::size_t, std::int32_t>> cases = {
        {0, 0},     {1, 3},       {3, 3},          {4, 7},           {7, 7},
        {8, 17},    {17, 17},     {18, 37},        {38, 89},         {90, 197},
        {432, 919}, {4050, 8419}, {75432, 156437}, {156438, 324449}, {2893250, 5999471}};
    // The size stays while the entries fit and grows with the first that does not: three fill 3
    // buckets, the fourth doubles 3 to 6 and gets 7, the eighth doubles 7 to 14 and gets 17. Sizes
    // come from a fixed list of primes, not from the nearest prime: 37 doubles to 74 and gives 89,
    // although 79 is prime.
    for (const auto& [count, size] : cases) EXPECT_EQ(DictionaryHashSize(count), size) << count;
}

TEST(NrbfDictionaryTest, RoundTripKeepsEntriesInOrder) {
    const std::vector<StringDoubleEntries> cases = {
        {},
        {{"only", 1}},
        {{"z", -0.0}, {"a", std::numeric_limits<double>::infinity()}, {"", 0.5}, {"\xE2\x82\xAC", 7}}};
    for (const auto& entries : cases) {
        Graph g;
        g.SetRoot(AddStringDoubleDictionary(g, entries));
        const auto read = Read(Written(g));
        ASSERT_TRUE(read);
        const auto back = ReadStringDoubleDictionary(read.value(), read.value().Root());
        ASSERT_TRUE(back) << back.error().message;
        EXPECT_EQ(back.value(), entries);
        // .NET writes an empty dictionary without its pairs member.
        EXPECT_EQ(read.value().RootClass()->Member("KeyValuePairs") == nullptr, entries.empty());
    }
}

// A dictionary as another writer might lay it out: other versions in the type names, another
// comparer, values declared as objects.
struct DictionaryShape {
    std::string name;
    std::string className =
        "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=2.0.0.0],"
        "[System.Double, mscorlib, Version=2.0.0.0]]";
    std::vector<std::pair<std::optional<std::string>, Value>> pairs;  // no key: a null key
    // Array writes the pairs as an array even when there are none, Null keeps the member but sets
    // it to null, and Absent drops it from the class description altogether.
    enum class Pairs { Array, Null, Absent } pairsMember = Pairs::Array;
    // A shape without pairs has to set this to 0 to read as an empty dictionary. Left at 3 it
    // claims buckets whose entries are nowhere in the stream, which is an error case below.
    std::int32_t hashSize = 3;
    std::string error;  // empty when the dictionary reads
};

Graph Build(const DictionaryShape& shape) {
    const std::string comparer = "System.Collections.Generic.NonRandomizedStringEqualityComparer";
    // Declaring the value as an object rather than a double lets the Int32 case pass the writer
    // and fail only in the dictionary reader.
    const auto pairInfo = Info("System.Collections.Generic.KeyValuePair`2[[System.String],[System.Double]]",
                               {"key", "value"}, {MemberType::String(), MemberType::Object()}, "", true);
    Graph g;
    std::vector<Value> elements;
    for (const auto& [key, value] : shape.pairs) {
        // The writer accepts null for a member declared as a string, so a missing key gets into
        // the stream and it is the dictionary reader that must catch it.
        const Value keyValue = key ? Value(g.AddString(*key)) : Value(Null{});
        elements.push_back(g.Add(ClassObject{pairInfo, {keyValue, value}}));
    }
    std::vector<std::string> names = {"Version", "Comparer", "HashSize"};
    std::vector<MemberType> types = {MemberType::Primitive(PrimitiveType::Int32),
                                     MemberType::SystemClass(comparer),
                                     MemberType::Primitive(PrimitiveType::Int32)};
    std::vector<Value> values = {std::int32_t{1}, g.Add(ClassObject{Info(comparer, {}, {}, ""), {}}),
                                 shape.hashSize};
    // The optional member goes into all three lists together. If one were left short, the object
    // would no longer match its class; Write must refuse an object with fewer values than members.
    if (shape.pairsMember != DictionaryShape::Pairs::Absent) {
        names.push_back("KeyValuePairs");
        types.push_back(MemberType::ObjectArray());
        values.push_back(shape.pairsMember == DictionaryShape::Pairs::Null
                             ? Value(Null{})
                             : Value(g.Add(ArrayObject{ArrayShape::Single,
                                                       MemberType::Object(),
                                                       {static_cast<std::int32_t>(elements.size())},
                                                       {},
                                                       elements})));
    }
    g.SetRoot(g.Add(ClassObject{Info(shape.className, names, types, ""), values}));
    return g;
}

TEST(NrbfDictionaryTest, ReaderAcceptsOtherLayoutsAndRejectsBrokenOnes) {
    using Pairs = DictionaryShape::Pairs;
    const auto shape = [](std::string name, std::function<void(DictionaryShape&)> change) {
        DictionaryShape made;
        made.name = std::move(name);
        change(made);
        return made;
    };
    const std::vector<DictionaryShape> cases = {
        shape("other comparer and versions",
              [](auto& s) {
                  s.pairs = {{"a", 1.0}, {"b", -2.0}};
              }),
        shape("no pairs member", [](auto& s) { s.pairsMember = Pairs::Absent, s.hashSize = 0; }),
        shape("null pairs", [](auto& s) { s.pairsMember = Pairs::Null, s.hashSize = 0; }),
        shape("repeated key",
              [](auto& s) {
                  // A repeated key is an error; the later value does not simply win.
                  s.pairs = {{"a", 1.0}, {"a", 2.0}}, s.error = "key \"a\" appears twice";
              }),
        shape("null key",
              [](auto& s) {
                  s.pairs = {{std::nullopt, 1.0}}, s.error = "a key is missing or not a string";
              }),
        shape("value not a double",
              [](auto& s) {
                  s.pairs = {{"a", std::int32_t{1}}}, s.error = "the value of key \"a\" is not a double";
              }),
        shape("buckets without pairs",
              [](auto& s) { s.pairsMember = Pairs::Absent, s.error = "buckets without key-value pairs"; }),
        shape("another collection",
              [](auto& s) {
                  s.className = "System.Collections.Hashtable",
                  s.error = "class System.Collections.Hashtable";
              }),
    };
    for (const DictionaryShape& test : cases) {
        SCOPED_TRACE(test.name);
        // Through the writer and the reader, so the layout is the one on disk.
        const auto read = Read(Written(Build(test)));
        // Even the broken shapes are well-formed streams, so the general reader must take them and
        // only the dictionary layer may object.
        ASSERT_TRUE(read) << read.error().message;
        const auto entries = ReadStringDoubleDictionary(read.value(), read.value().Root());
        if (!test.error.empty()) {
            ASSERT_FALSE(entries);
            EXPECT_NE(entries.error().message.find(test.error), std::string::npos) << entries.error().message;
            continue;
        }
        ASSERT_TRUE(entries) << entries.error().message;
        StringDoubleEntries expected;
        // The rows with a null key or an Int32 value carry an error and were skipped above, so
        // both the key and the double are present here.
        for (const auto& [key, value] : test.pairs) expected.emplace_back(*key, std::get<double>(value));
        EXPECT_EQ(entries.value(), expected);
    }
}

}  // namespace
}  // namespace engine::nrbf
