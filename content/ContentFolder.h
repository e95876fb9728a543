#pragma once

#include <filesystem>

namespace content {

// The folder the game's authored data is read from (guns, scenarios, settings, sounds). An installed
// program finds it beside itself, in ../share/gunsim/content from the folder it runs from; a program
// run from its build tree falls back on the source folder's content/.
const std::filesystem::path& ContentFolder();

// The rule behind ContentFolder, for a program at `program`: the installed place when it is a folder;
// else `sourceContent` when the program lies under `buildTree`; else the installed place all the same,
// so that what is missing is reported there rather than read from a source tree an install left behind.
std::filesystem::path FindContentFolder(const std::filesystem::path& program,
                                        const std::filesystem::path& installedFromProgram,
                                        const std::filesystem::path& buildTree,
                                        const std::filesystem::path& sourceContent);

}  // namespace content
