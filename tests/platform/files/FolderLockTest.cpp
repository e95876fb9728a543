/*
 * Checks who may hold a FolderLock on a folder and for how long. The lock belongs to the object:
 * it passes on with a move and ends when the object is destroyed or assigned over, while the lock
 * file itself stays behind. Failure is told in two ways, InUse when somebody else holds the lock
 * and Unavailable when the lock file cannot be used.
 */
#include "platform/files/FolderLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/platform/nrbf/MonoPeer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = FolderLock::Status;

TEST(FolderLock, OneHolderAtATimeUntilItGoes) {
    peer::TempDir dir;
    FolderLock first(dir.path());
    ASSERT_EQ(first.status(), Status::Held) << first.problem();
    EXPECT_TRUE(first.problem().empty());
    // A second open of the file is another holder, as another process would be.
    const FolderLock second(dir.path());
    EXPECT_EQ(second.status(), Status::InUse);
    EXPECT_EQ(second.problem(), "another process holds " + (dir / std::string(FolderLock::kFileName)));
    // A lock moved on is still held, by its new owner alone.
    FolderLock moved = std::move(first);
    EXPECT_EQ(moved.status(), Status::Held);
    // The temporary is gone at the end of the statement, so trying does not disturb later checks.
    EXPECT_EQ(FolderLock(dir.path()).status(), Status::InUse);
    // Assigning an empty lock releases the one held, so the next attempt succeeds.
    moved = {};
    EXPECT_EQ(FolderLock(dir.path()).status(), Status::Held);
    // A file left by an earlier holder holds nothing.
    EXPECT_TRUE(fs::is_regular_file(dir / std::string(FolderLock::kFileName)));
}

TEST(FolderLock, WhatIsNotARegularFileInItsPlaceIsNeitherFollowedNorLocked) {
    peer::TempDir dir;
    const std::string file = dir / std::string(FolderLock::kFileName);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(file); }, "Is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a dangling link", [&] { fs::create_symlink(dir / "elsewhere", file); }, "cannot open"},
        {"a link to a file", [&] { fs::create_symlink(dir / "regular", file); }, "cannot open"},
    };
    { peer::WriteBytes(dir / "regular", {1}); }
    for (const auto& c : cases) {
        // Clears the previous case's entry. On a link it removes the link and not its target, so
        // "regular" lasts for the last case.
        fs::remove_all(file);
        c.make();
        const FolderLock lock(dir.path());
        EXPECT_EQ(lock.status(), Status::Unavailable) << c.name;
        EXPECT_NE(lock.problem().find(c.says), std::string::npos) << c.name << ": " << lock.problem();
    }
    EXPECT_FALSE(fs::exists(dir / "elsewhere")) << "the link's target was made";
    // A missing folder is not created to hold the lock.
    EXPECT_EQ(FolderLock(dir / "missing").status(), Status::Unavailable);
}

}  // namespace
}  // namespace engine
