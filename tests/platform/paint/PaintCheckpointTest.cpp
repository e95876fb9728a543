/*
 * Checks that a checkpoint saves the pixels of several parts and puts them back into the very
 * texture objects they came from. The fixture builds three activated parts in a live world; the
 * tests record them, alter or destroy some, and restore. A recorded set can be restored repeatedly
 * until it is recorded anew or cleared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PaintScene.h"
#include "platform/engine/World.h"
#include "platform/paint/PaintCheckpoint.h"

using namespace engine;

namespace {

class PaintCheckpointTest : public ::testing::Test {
  protected:
    PaintCheckpointTest() {
        for (const char* name : {"Slide", "Frame", "Grip"}) {
            // The number of parts so far, 0, 1 or 2, seeds the picture, so no two parts look alike
            // and pixels restored to the wrong part are noticed.
            PaintableTexture& part =
                MakePart(name, SharedMaterial(Pattern(16, 8, static_cast<std::uint8_t>(parts.size()))));
            part.Activate();
            parts.push_back(part.HandleAs<PaintableTexture>());
        }
    }
    PaintableTexture& Part(size_t i) const { return *parts[i]; }
    // Writes straight to the texture, past the paint tools. The restore test expects no modified
    // event, and its count includes these edits.
    static void Scribble(PaintableTexture& part, Color32 c) { part.PaintTexture()->Fill({2, 2, 5, 3}, c); }

    World world;
    std::vector<Handle<PaintableTexture>> parts;
};

TEST_F(PaintCheckpointTest, RestoreBringsBackEveryPartExactlyInItsOwnTexture) {
    Scribble(Part(0), {1, 2, 3, 4});  // paint before the checkpoint belongs to it
    // These copies check the pixels, the pointers below check identity. Restoring into a new
    // texture would pass the first check but leave the material showing the old one.
    const std::vector<Texture2D> recorded = {*Part(0).PaintTexture(), *Part(1).PaintTexture(),
                                             *Part(2).PaintTexture()};
    const std::vector<TexturePtr> shown = {Part(0).PaintTexture(), Part(1).PaintTexture(),
                                           Part(2).PaintTexture()};
    PaintCheckpoint checkpoint;
    checkpoint.Record(parts);
    EXPECT_EQ(checkpoint.PartCount(), 3);
    EXPECT_EQ(checkpoint.ByteSize(), 3u * 16 * 8 * 4);

    int modified = 0;
    for (const auto& part : parts) part->OnModified.Subscribe([&](bool) { ++modified; });
    Scribble(Part(0), {200, 0, 0, 255});
    Part(1).Replace(Texture2D(4, 4, {9, 9, 9, 255}));  // another size
    Part(2).ClearToAuthored();
    Part(2).PaintTexture()->SetPixel32(15, 7, {0, 0, 0, 0});

    EXPECT_EQ(checkpoint.Restore(), 3);
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(Part(i).gameObject().name());
        EXPECT_EQ(*Part(i).PaintTexture(), recorded[i]);
        EXPECT_EQ(Part(i).PaintTexture(), shown[i]) << "the texture the material shows";
    }
    EXPECT_EQ(modified, 0) << "restoring is not painting";

    Scribble(Part(0), {7, 7, 7, 7});
    EXPECT_EQ(checkpoint.Restore(), 3) << "a checkpoint can be restored again";
    EXPECT_EQ(*Part(0).PaintTexture(), recorded[0]);
}

TEST_F(PaintCheckpointTest, PartsNotActivatedOrGoneAreLeftOut) {
    PaintableTexture& idle = MakePart("Idle", SharedMaterial(Pattern(4, 4)));
    std::vector<PaintableTexture*> list = {&Part(0), &idle, nullptr, &Part(2)};
    PaintCheckpoint checkpoint;
    checkpoint.Record(list);
    EXPECT_EQ(checkpoint.PartCount(), 2);
    EXPECT_TRUE(checkpoint.Holds(Part(0)));
    EXPECT_FALSE(checkpoint.Holds(idle));
    EXPECT_FALSE(checkpoint.Holds(Part(1)));

    const Texture2D before = *Part(1).PaintTexture();
    Scribble(Part(1), {5, 5, 5, 5});
    GameObject::Destroy(Part(2).gameObject());
    // The step lets the destruction take effect before the handle is tested. One of the two
    // recorded parts is then left, so Restore returns 1.
    world.Step(1.0f / 60);
    ASSERT_FALSE(parts[2]);
    EXPECT_EQ(checkpoint.Restore(), 1);
    EXPECT_NE(*Part(1).PaintTexture(), before) << "a part not recorded is not touched";

    // Recording again replaces the set.
    checkpoint.Record(std::vector<PaintableTexture*>{&Part(1)});
    EXPECT_EQ(checkpoint.PartCount(), 1);
    EXPECT_FALSE(checkpoint.Holds(Part(0)));
    checkpoint.Clear();
    EXPECT_TRUE(checkpoint.Empty());
    EXPECT_EQ(checkpoint.Restore(), 0);
}

}  // namespace
