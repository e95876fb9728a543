/*
 * Turns string-to-double entries into the object graph of a serialized .NET Dictionary and reads
 * such a graph back. AddKeyValuePair makes one pair per entry, and the collected pairs go to
 * AddDictionary, which adds the comparer, the pair array and last the dictionary that refers to
 * both. Version and HashSize are worked out as if the entries had been inserted one by one.
 * ReadStringDoubleDictionary goes the other way, checking each step, and gives either all entries
 * in array order or an error.
 */
#include "platform/nrbf/Dictionary.h"

#include <array>
#include <limits>
#include <memory>
#include <unordered_set>

namespace engine::nrbf {

namespace {

// A macro rather than a constant, because adjacent string literals join at compile time into the
// names below.
#define GUNSIM_MSCORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
constexpr std::string_view kDictionaryClass =
    "System.Collections.Generic.Dictionary`2[[System.String, " GUNSIM_MSCORLIB
    "],[System.Double, " GUNSIM_MSCORLIB "]]";
constexpr std::string_view kComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " GUNSIM_MSCORLIB "]]";
constexpr std::string_view kPairClass =
    "System.Collections.Generic.KeyValuePair`2[[System.String, " GUNSIM_MSCORLIB
    "],[System.Double, " GUNSIM_MSCORLIB "]]";
#undef GUNSIM_MSCORLIB

// Reading matches this prefix only, so the assembly version in the type arguments may differ;
// string keys and double values are checked pair by pair instead.
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[";

// The bucket counts .NET's hash helpers grow through, each about twice the last.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root. Expects at least 2, since 1 would pass as
// prime; GetPrime calls it only above 7199369, the table's last entry.
bool IsPrime(std::int64_t candidate) {
    if (candidate % 2 == 0) return candidate == 2;
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) return false;
    }
    return true;
}

std::int64_t GetPrime(std::int64_t minimum) {
    for (const std::int32_t prime : kPrimes) {
        if (prime >= minimum) return prime;
    }
    // Past the table, | 1 makes the start odd so that steps of 2 skip even numbers. The test on
    // 101 leaves out some primes, as .NET's own helper does.
    for (std::int64_t candidate = minimum | 1; candidate < std::numeric_limits<std::int32_t>::max();
         candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
    }
    return minimum;
}

// Names and types pair up by index, and an object's values must follow the same order.
std::shared_ptr<const ClassInfo> MakeInfo(std::string_view name, std::vector<std::string> members,
                                          std::vector<MemberType> types, bool valueType) {
    auto info = std::make_shared<ClassInfo>();
    info->name = name;
    info->memberNames = std::move(members);
    info->memberTypes = std::move(types);
    info->isValueType = valueType;
    return info;
}

const std::shared_ptr<const ClassInfo>& PairInfo() {
    static const auto info =
        MakeInfo(kPairClass, {"key", "value"},
                 {MemberType::String(), MemberType::Primitive(PrimitiveType::Double)}, true);
    return info;
}

const std::shared_ptr<const ClassInfo>& ComparerInfo() {
    static const auto info = MakeInfo(kComparerClass, {}, {}, false);
    return info;
}

// The empty form has no KeyValuePairs member, so it goes with three values and the full form with
// four.
const std::shared_ptr<const ClassInfo>& DictionaryInfo(bool empty) {
    static const auto emptyInfo = MakeInfo(
        kDictionaryClass, {"Version", "Comparer", "HashSize"},
        {MemberType::Primitive(PrimitiveType::Int32), MemberType::SystemClass(std::string(kComparerClass)),
         MemberType::Primitive(PrimitiveType::Int32)},
        false);
    static const auto fullInfo = MakeInfo(
        kDictionaryClass, {"Version", "Comparer", "HashSize", "KeyValuePairs"},
        {MemberType::Primitive(PrimitiveType::Int32), MemberType::SystemClass(std::string(kComparerClass)),
         MemberType::Primitive(PrimitiveType::Int32),
         MemberType::SystemClass(std::string(kPairClass) + "[]")},
        false);
    return empty ? emptyInfo : fullInfo;
}

Error Bad(std::string message) {
    return Error{"dictionary: " + std::move(message), 0};
}

}  // namespace

const std::string_view kStringDoubleDictionaryClass = kDictionaryClass;

std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    // Starts at 3 and goes to the first listed prime at or above double the size. For 20 entries:
    // 3, 7, 17, 37, so the result is 37 although 23 would hold them.
    std::int64_t size = GetPrime(0);
    while (static_cast<std::int64_t>(count) > size) size = GetPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

namespace detail {

// Values follow the member order of PairInfo. Duplicate keys are not looked for here or in
// AddDictionary, but ReadStringDoubleDictionary refuses them.
Value AddKeyValuePair(Graph& graph, std::string key, double value) {
    const ObjectRef text = graph.AddString(std::move(key));
    return graph.Add(ClassObject{PairInfo(), {text, value}});
}

ObjectRef AddDictionary(Graph& graph, std::vector<Value> pairs) {
    // A dictionary filled by insertions only: one version step per insertion.
    const auto count = static_cast<std::int32_t>(pairs.size());
    const ObjectRef comparer = graph.Add(ClassObject{ComparerInfo(), {}});
    // Version, Comparer, HashSize, in the order of DictionaryInfo; two pairs give 2, the comparer
    // and 3.
    std::vector<Value> values = {count, comparer, DictionaryHashSize(pairs.size())};
    if (!pairs.empty()) {
        ArrayObject array;
        array.elementType = MemberType::SystemClass(std::string(kPairClass));
        array.lengths = {count};
        array.elements = std::move(pairs);
        values.push_back(graph.Add(std::move(array)));
    }
    // Tests count, not pairs, because pairs has been moved from by now.
    return graph.Add(ClassObject{DictionaryInfo(count == 0), std::move(values)});
}

}  // namespace detail

Result<StringDoubleEntries> ReadStringDoubleDictionary(const Graph& graph, const Value& value) {
    const ClassObject* dictionary = graph.FindClass(value);
    if (dictionary == nullptr) return Bad("not a class object");
    if (!dictionary->Name().starts_with(kDictionaryPrefix)) return Bad("class " + dictionary->Name());

    StringDoubleEntries entries;
    const Value* pairs = dictionary->Member("KeyValuePairs");
    if (pairs == nullptr || std::holds_alternative<Null>(*pairs)) {
        // .NET writes no pairs only for a dictionary that never had buckets.
        const Value* hashSize = dictionary->Member("HashSize");
        const auto* size = hashSize ? std::get_if<std::int32_t>(hashSize) : nullptr;
        // A missing HashSize is let through; one that is present must be an Int32 of 0.
        if (hashSize != nullptr && (size == nullptr || *size != 0)) {
            return Bad("buckets without key-value pairs");
        }
        return entries;
    }
    const ArrayObject* array = graph.FindArray(*pairs);
    if (array == nullptr) return Bad("KeyValuePairs is not an array");

    // The views point at strings inside the graph, which stays unchanged during the call, not at
    // the copies in entries.
    std::unordered_set<std::string_view> seen;
    entries.reserve(array->elements.size());
    for (const Value& element : array->elements) {
        const ClassObject* pair = graph.FindClass(element);
        if (pair == nullptr) return Bad("a key-value pair is not an object");
        const Value* key = pair->Member("key");
        const Value* item = pair->Member("value");
        const StringObject* text = key ? graph.FindString(*key) : nullptr;
        if (text == nullptr) return Bad("a key is missing or not a string");
        const auto* number = item ? std::get_if<double>(item) : nullptr;
        if (number == nullptr) return Bad("the value of key \"" + text->text + "\" is not a double");
        if (!seen.insert(text->text).second) return Bad("key \"" + text->text + "\" appears twice");
        entries.emplace_back(text->text, *number);
    }
    return entries;
}

}  // namespace engine::nrbf
