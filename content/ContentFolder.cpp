#include "content/ContentFolder.h"

#include <system_error>

namespace content {

namespace {

// Compared with their symbolic links resolved, as the kernel names the running program.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code pathError, folderError;
    const auto resolvedPath = std::filesystem::weakly_canonical(path, pathError);
    const auto resolvedFolder = std::filesystem::weakly_canonical(folder, folderError);
    if (pathError || folderError) return false;
    const auto relative = resolvedPath.lexically_relative(resolvedFolder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path FindContentFolder(const std::filesystem::path& program,
                                        const std::filesystem::path& installedFromProgram,
                                        const std::filesystem::path& buildTree,
                                        const std::filesystem::path& sourceContent) {
    const auto installed = (program.parent_path() / installedFromProgram).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed;
    if (Within(program, buildTree)) return sourceContent;
    return installed;
}

const std::filesystem::path& ContentFolder() {
    static const std::filesystem::path folder = [] {
        // The kernel's link to the running program, with every symbolic link on the way resolved; the
        // source folder is the only guess left without it.
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::filesystem::path(GUNSIM_SOURCE_CONTENT);
        return FindContentFolder(program, GUNSIM_CONTENT_FROM_PROGRAM, GUNSIM_BUILD_TREE,
                                 GUNSIM_SOURCE_CONTENT);
    }();
    return folder;
}

}  // namespace content
