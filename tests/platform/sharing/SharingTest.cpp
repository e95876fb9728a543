/*
 * Saves a small picture through GallerySaver::SaveImageToGallery and reads the captured trace
 * record and log to see which album and file name were kept and whether a warning was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/sharing/Sharing.h"

namespace {

struct AlbumCase {
    const char* name;
    std::string album;
    std::string recorded;
    bool warned;
};

// The gallery keeps albums as folder paths; only what names no folder, or steps out, goes.
TEST(GallerySaver, AnAlbumIsAPathOfFoldersAndTheFileAPlainName) {
    const engine::Texture2D picture(4, 2, {10, 20, 30, 255});
    // Empty folder names vanish silently, while stepping out brings a warning. The case with both
    // ".." and "." loses two parts but still expects one warning.
    for (const AlbumCase& c : {
             AlbumCase{"the game's default", "Ozmira Studio/Gun Simulator", "Ozmira Studio/Gun Simulator",
                       false},
             AlbumCase{"one folder", "Gun Simulator", "Gun Simulator", false},
             AlbumCase{"empty parts", "/Ozmira Studio//Gun Simulator/", "Ozmira Studio/Gun Simulator", false},
             AlbumCase{"steps out", "../Ozmira Studio/./Gun Simulator", "Ozmira Studio/Gun Simulator", true},
             AlbumCase{"none", "", "", false},
         }) {
        SCOPED_TRACE(c.name);
        // The captures live for one case, so the record and warning counts start from nothing each
        // time.
        engine::TraceCapture trace;
        engine::LogCapture log;
        engine::GallerySaver::SaveImageToGallery(picture, c.album, "SaveImageCrop");
        const auto saved = trace.Of("gallery", "save");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0]["album"], c.recorded);
        EXPECT_EQ(saved[0]["file"], "SaveImageCrop");
        EXPECT_EQ(saved[0]["width"], 4);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    }
    engine::TraceCapture trace;
    engine::LogCapture log;
    engine::GallerySaver::SaveImageToGallery(picture, "Gun Simulator", "Shots/SaveImageCrop");
    // The folder part is cut off and the save still goes ahead under the last part of the name.
    EXPECT_EQ(trace.Of("gallery", "save").at(0)["file"], "SaveImageCrop");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds folders"));
}

}  // namespace
