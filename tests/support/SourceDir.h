#pragma once

#include <cstdlib>
#include <string>

// The repository's root, as the test registration hands it over (GUNSIM_SOURCE_DIR).
inline std::string SourceDir() {
    const char* dir = std::getenv("GUNSIM_SOURCE_DIR");
    return dir ? dir : ".";
}
