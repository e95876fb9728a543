/*
 * Builds a small tree in a temporary folder for each table row and checks which content folder the
 * lookup returns for a program at that place. The rows hold paths relative to the tree's root, so
 * the table does not depend on where the temporary folder lies.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A program at prefix/bin/gunsim whose content, when installed, is prefix/share/gunsim/content; a
// build tree at build/ (also reached through the link build-link) with the program in build/app/, and
// the source content at source/content.
struct Layout {
    const char* why;
    const char* program;
    // When false, the expected path under prefix is not on disk, so that row shows the answer does
    // not depend on the folder being there.
    bool installed;  // whether prefix/share/gunsim/content exists
    const char* expected;
    const char* buildTree = "build";
};

TEST(ContentFolder, IsFoundBesideTheProgramAndInTheSourceOnlyFromTheBuildTree) {
    const Layout layouts[] = {
        {"installed", "prefix/bin/gunsim", true, "prefix/share/gunsim/content"},
        {"an install that lost its content is not served from the source", "prefix/bin/gunsim", false,
         "prefix/share/gunsim/content"},
        {"run from the build tree", "build/app/gunsim", false, "source/content"},
        {"a test binary deeper in the build tree", "build/tests/app/app_tests", false, "source/content"},
        {"beside a folder that only starts like the build tree's name", "build-other/app/gunsim", false,
         "build-other/share/gunsim/content"},
        {"a build tree named through a link", "build/app/gunsim", false, "source/content", "build-link"},
    };
    for (const Layout& layout : layouts) {
        const TempFolder root;
        fs::create_directories(root.Path() / "source" / "content");
        fs::create_directories(root.Path() / "build" / "app");
        // The last row gives the program's path through build and the build tree's through
        // build-link, so comparing the two as plain text would not match them.
        fs::create_directory_symlink(root.Path() / "build", root.Path() / "build-link");
        if (layout.installed) fs::create_directories(root.Path() / "prefix" / "share" / "gunsim" / "content");
        EXPECT_EQ(
            content::FindContentFolder(root.Path() / layout.program, "../share/gunsim/content",
                                       root.Path() / layout.buildTree, root.Path() / "source" / "content"),
            root.Path() / layout.expected)
            << layout.why;
    }
}

}  // namespace
