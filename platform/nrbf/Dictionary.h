#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/Graph.h"

// The standard form of System.Collections.Generic.Dictionary<string, double>: a Version, a Comparer
// object, a HashSize and, unless empty, an array of KeyValuePair value types holding key and value.
namespace engine::nrbf {

extern const std::string_view kStringDoubleDictionaryClass;

using StringDoubleEntries = std::vector<std::pair<std::string, double>>;

namespace detail {
Value AddKeyValuePair(Graph& graph, std::string key, double value);
ObjectRef AddDictionary(Graph& graph, std::vector<Value> pairs);
}  // namespace detail

// The bucket count .NET's dictionary has after `count` insertions into a new dictionary.
std::int32_t DictionaryHashSize(std::size_t count);

// Adds a dictionary holding the entries in their order, as a new dictionary filled in that order is
// written; returns the reference for the member that holds it.
template <typename Range>
ObjectRef AddStringDoubleDictionary(Graph& graph, const Range& entries) {
    std::vector<Value> pairs;
    for (const auto& [key, value] : entries) pairs.push_back(detail::AddKeyValuePair(graph, key, value));
    return detail::AddDictionary(graph, std::move(pairs));
}

// Reads the entries in file order. Any comparer and any library versions in the type names are
// accepted; a value that is not such a dictionary, a null or repeated key, or a value that is not a
// double is an error.
Result<StringDoubleEntries> ReadStringDoubleDictionary(const Graph& graph, const Value& value);

}  // namespace engine::nrbf
