#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace engine::nrbf {

// Writes the graph from its root the way .NET's BinaryFormatter lays a graph out: ids in the order
// objects are met (value types inline under negative ids), one library record before the first class
// that needs it, full class metadata once per class and ClassWithId after that, strings inline where
// first met, other objects by reference and in the order they were referenced, runs of nulls
// collapsed. The graph's own ids are not kept. Fails on a graph that does not fit its declarations (a
// value of the wrong type, a missing object, a class declared twice differently, a value-type object
// held in two places or containing itself).
Result<std::vector<std::uint8_t>> Write(const Graph& graph);

}  // namespace engine::nrbf
