/*
 * Gives tests a throwaway folder to write files into, and the path of the source tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gunsim-liveops-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable buffer.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes when the statement ends, so the text is written before the
        // path is returned.
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }

  private:
    std::string path_;
};

inline std::string SourceDir() {
    const char* dir = std::getenv("GUNSIM_SOURCE_DIR");
    return dir ? dir : ".";
}
