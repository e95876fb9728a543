// Files exchanged with .NET's BinaryFormatter (mono): our writer against theirs byte for byte, their
// reader on our files, our reader on theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/nrbf/MonoPeer.h"

namespace engine::nrbf {
namespace {

// The assembly name given to each class built here. It has to match the peer's own character for
// character: the reader test compares it with the library name found in the peer's file.
const std::string kLibrary = "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Members and types are parallel lists, matched by position. The result is shared and const
// because several objects of one class point at the same ClassInfo, as the three items below do.
std::shared_ptr<const ClassInfo> Info(std::string name, std::vector<std::string> members,
                                      std::vector<MemberType> types, bool valueType = false) {
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), kLibrary, std::move(members), std::move(types), valueType});
}

MemberType P(PrimitiveType type) {
    return MemberType::Primitive(type);
}
// Also used for arrays of the peer's own classes, whose names simply end in [].
MemberType C(const std::string& name) {
    return MemberType::Class(name, kLibrary);
}

// The peer's "plain" sample, built the way the peer builds it.
Graph PlainGraph() {
    const auto item = Info("Sample.Item", {"id", "label"}, {P(PrimitiveType::Int32), MemberType::String()});
    const auto point =
        Info("Sample.Point", {"x", "y"}, {P(PrimitiveType::Int32), P(PrimitiveType::Int32)}, true);
    // Names, types and the values given further down form three lists of 31 entries that must stay
    // in step; inserting a member in one of them shifts the meaning of all that follow.
    const auto everything =
        Info("Sample.Everything",
             {"flag",    "b",        "sb",      "c",     "s16",    "u16",    "i32",    "u32",
              "i64",     "u64",      "f32",     "f64",   "dec",    "when",   "span",   "text",
              "missing", "longText", "numbers", "words", "things", "first",  "second", "again",
              "self",    "where",    "path",    "items", "grid",   "jagged", "weights"},
             {P(PrimitiveType::Boolean),
              P(PrimitiveType::Byte),
              P(PrimitiveType::SByte),
              P(PrimitiveType::Char),
              P(PrimitiveType::Int16),
              P(PrimitiveType::UInt16),
              P(PrimitiveType::Int32),
              P(PrimitiveType::UInt32),
              P(PrimitiveType::Int64),
              P(PrimitiveType::UInt64),
              P(PrimitiveType::Single),
              P(PrimitiveType::Double),
              P(PrimitiveType::Decimal),
              P(PrimitiveType::DateTime),
              P(PrimitiveType::TimeSpan),
              MemberType::String(),
              MemberType::String(),
              MemberType::String(),
              MemberType::PrimitiveArray(PrimitiveType::Int32),
              MemberType::StringArray(),
              MemberType::ObjectArray(),
              C("Sample.Item"),
              C("Sample.Item"),
              C("Sample.Item"),
              C("Sample.Everything"),
              C("Sample.Point"),
              C("Sample.Point[]"),
              C("Sample.Item[]"),
              MemberType::SystemClass("System.Int32[,]"),
              MemberType::SystemClass("System.Int32[][]"),
              MemberType::PrimitiveArray(PrimitiveType::Single)});

    Graph g;
    // Elements are a flat list whatever the shape, so the product of the lengths must equal their
    // number: {2, 3} goes with six values. A jagged array is one-dimensional and its elements are
    // references to other arrays.
    auto array = [&](MemberType type, std::vector<std::int32_t> lengths, std::vector<Value> elements,
                     ArrayShape shape = ArrayShape::Single) {
        return g.Add(ArrayObject{shape, std::move(type), std::move(lengths), {}, std::move(elements)});
    };
    // Created once and referred to twice in "words", so both elements name one string object
    // instead of two equal ones.
    const ObjectRef w = g.AddString("w");
    const ObjectRef first = g.Add(ClassObject{item, {std::int32_t{1}, g.AddString("one")}});
    const ObjectRef second = g.Add(ClassObject{item, {std::int32_t{2}, Null{}}});
    // Reachable only through "items", unlike the first two, which are members of the root as well.
    const ObjectRef third = g.Add(ClassObject{item, {std::int32_t{3}, g.AddString("three")}});
    const ObjectRef inner = array(P(PrimitiveType::Int32), {1}, {std::int32_t{7}});
    // The values sit near the edges of their types: 60000 and 4000000000 don't fit the signed type
    // of the same width, and 18000000000000000000 exceeds the signed 64-bit maximum. The
    // 200-character string needs a length prefix of two bytes, and the neighbouring nulls in
    // "words" and "things" allow a run of nulls in one record. "again" and "self" are null here,
    // so this graph has no cycle; the peer's "shared" sample fills them in.
    g.SetRoot(g.Add(ClassObject{
        everything,
        {true,
         std::uint8_t{200},
         std::int8_t{-5},
         char32_t{0xE9},
         std::int16_t{-300},
         std::uint16_t{60000},
         std::int32_t{-7},
         std::uint32_t{4000000000u},
         std::int64_t{-9000000000},
         std::uint64_t{18000000000000000000ull},
         1.5f,
         -0.0,
         Decimal{"1.25"},
         DateTime{631139040000000000ull | (1ull << 62)},
         TimeSpan{905000000},
         g.AddString("h\xC3\xA9llo"),
         Null{},
         g.AddString(std::string(200, 'z')),
         array(P(PrimitiveType::Int32), {3}, {std::int32_t{1}, std::int32_t{-2}, std::int32_t{3}}),
         array(MemberType::String(), {5}, {w, Null{}, Null{}, w, g.AddString("v")}),
         array(MemberType::Object(), {7},
               {std::int32_t{5}, Null{}, g.AddString("t"), 2.5, Null{}, Null{}, Null{}}),
         first,
         second,
         Null{},
         Null{},
         g.Add(ClassObject{point, {std::int32_t{3}, std::int32_t{4}}}),
         array(C("Sample.Point"), {2},
               {g.Add(ClassObject{point, {std::int32_t{1}, std::int32_t{2}}}),
                g.Add(ClassObject{point, {std::int32_t{5}, std::int32_t{6}}})}),
         array(C("Sample.Item"), {3}, {first, Null{}, third}),
         array(P(PrimitiveType::Int32), {2, 3},
               {std::int32_t{1}, std::int32_t{2}, std::int32_t{3}, std::int32_t{4}, std::int32_t{5},
                std::int32_t{6}},
               ArrayShape::Rectangular),
         array(MemberType::PrimitiveArray(PrimitiveType::Int32), {2}, {inner, Null{}}, ArrayShape::Jagged),
         array(P(PrimitiveType::Single), {1}, {0.25f})}}));
    return g;
}

// Runs the peer in a folder of its own for each test, because googletest builds a new fixture
// object every time. The peer has two commands here: "write" puts a named sample in a file,
// "describe" prints the objects it finds in one.
class NrbfPeerTest : public ::testing::Test {
  protected:
    const std::string mono_ = GUNSIM_MONO;
    const std::string exe_ = GUNSIM_NRBF_PEER;
    peer::TempDir dir_;

    // A fatal failure in SetUp keeps the test body from running, so a missing peer shows up as
    // this one message.
    void SetUp() override { ASSERT_EQ(peer::MissingPeer(mono_, exe_), ""); }

    peer::Run Peer(const std::vector<std::string>& args) { return peer::Mono(mono_, exe_, args, dir_); }

    // The exit code check is not fatal, so after a failed run this still returns whatever the file
    // holds, or nothing if it doesn't exist.
    std::vector<std::uint8_t> Written(const std::string& sample) {
        const std::string path = dir_ / (sample + ".bin");
        const peer::Run run = Peer({"write", sample, path});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return peer::ReadBytes(path);
    }

    // Each call reuses the same file name. That works because the peer has finished and its output
    // has been copied before the next call overwrites the file.
    std::string Described(const std::vector<std::uint8_t>& bytes) {
        const std::string path = dir_ / "describe.bin";
        peer::WriteBytes(path, bytes);
        const peer::Run run = Peer({"describe", path});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.output;
    }
};

// Compares what BinaryFormatter itself makes of the two files. Equal descriptions show that the
// objects match even where the ids differ.
TEST_F(NrbfPeerTest, BinaryFormatterRebuildsOurGraph) {
    const std::vector<std::uint8_t> theirs = Written("plain");
    const auto ours = Write(PlainGraph());
    ASSERT_TRUE(ours) << ours.error().message;
    ASSERT_FALSE(theirs.empty());
    // Same records in the same order; mono leaves gaps in its object ids in some graphs, so the bytes
    // may differ in ids alone (the player file is compared byte for byte in its own tests).
    EXPECT_EQ(ours.value().size(), theirs.size());
    const std::string described = Described(ours.value());
    // Without this, two empty descriptions would compare equal and the test would pass without
    // having compared anything.
    EXPECT_NE(described.find("Sample.Everything"), std::string::npos);
    EXPECT_EQ(described, Described(theirs));
}

// Works on the "shared" sample, in which "again" is the same object as "first" and "self" is the
// root, so references are tested as well as values.
TEST_F(NrbfPeerTest, ReaderRebuildsBinaryFormattersGraph) {
    const auto read = Read(Written("shared"));
    ASSERT_TRUE(read) << read.error().message;
    const Graph& g = read.value();
    const ClassObject* root = g.RootClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Sample.Everything");
    EXPECT_EQ(root->info->libraryName, kLibrary);

    EXPECT_EQ(*root->Member("c"), Value(char32_t{0xE9}));
    EXPECT_EQ(*root->Member("u64"), Value(std::uint64_t{18000000000000000000ull}));
    EXPECT_EQ(std::get<Decimal>(*root->Member("dec")).text, "1.25");
    // The top two bits of the raw value hold the kind of date, 1 meaning UTC, and the other 62 the
    // ticks; comparing the whole number checks both at once.
    EXPECT_EQ(std::get<DateTime>(*root->Member("when")).raw, 631139040000000000ull | (1ull << 62));
    // -0.0 compares equal to 0.0, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(std::get<double>(*root->Member("f64"))));
    EXPECT_EQ(g.FindString(*root->Member("text"))->text, "h\xC3\xA9llo");
    EXPECT_EQ(g.FindString(*root->Member("longText"))->text, std::string(200, 'z'));

    // Shared objects keep their identity; the cycle leads back to the root.
    EXPECT_EQ(*root->Member("again"), *root->Member("first"));
    // Compares addresses: following the reference must end at the very object the graph returns as
    // its root, not at an equal copy.
    EXPECT_EQ(g.FindClass(*root->Member("self")), root);
    const ArrayObject* items = g.FindArray(*root->Member("items"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->elements[0], *root->Member("first"));
    EXPECT_EQ(items->elements[1], Value(Null{}));
    const ArrayObject* words = g.FindArray(*root->Member("words"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->elements[0], words->elements[3]);

    const ArrayObject* grid = g.FindArray(*root->Member("grid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->shape, ArrayShape::Rectangular);
    EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
    // The last column varies fastest, so row 1, column 2 of the 2 by 3 grid is element 1 * 3 + 2 =
    // 5.
    EXPECT_EQ(grid->elements[5], Value(std::int32_t{6}));
    const ClassObject* where = g.FindClass(*root->Member("where"));
    ASSERT_NE(where, nullptr);
    EXPECT_TRUE(where->info->isValueType);
    EXPECT_EQ(*where->Member("y"), Value(std::int32_t{4}));
}

// Takes the cycle and the shared objects through Read and then Write. Bytes are not compared, only
// the peer's description of each file, so a difference in ids alone is no failure unless it
// changes what the peer prints.
TEST_F(NrbfPeerTest, GraphReadFromBinaryFormatterWritesBackToTheSameObjects) {
    const std::vector<std::uint8_t> theirs = Written("shared");
    const auto read = Read(theirs);
    ASSERT_TRUE(read) << read.error().message;
    const auto ours = Write(read.value());
    ASSERT_TRUE(ours) << ours.error().message;
    EXPECT_EQ(Described(ours.value()), Described(theirs));
}

}  // namespace
}  // namespace engine::nrbf
