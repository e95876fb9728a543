#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/Graph.h"

namespace engine::nrbf {

// Bounds for reading untrusted bytes; whatever passes them costs memory in proportion to the input.
struct ReadLimits {
    // Records nested inside member values (inline classes and arrays).
    std::size_t maxDepth = 64;
    // Objects and library records together.
    std::size_t maxObjects = std::size_t{1} << 20;
    // Members and array elements of all objects together; runs of nulls count element by element.
    std::size_t maxElements = std::size_t{1} << 22;
};

// Reads one message: the header, records in any order a conforming writer may use, the end record.
// Bytes after the end record are ignored. Every failure, malformed input or broken limit is an error
// value; the reader does not throw.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
