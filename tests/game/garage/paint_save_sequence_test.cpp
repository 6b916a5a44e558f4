// The paint shop's save: the preview in the sixth frame after the tap, the slot five frames later, a second save at
// once; and the car's highest saved slot afterwards.

#include "game/garage/paint/paint_save_sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Seen {
    std::vector<int> preview, all;  ///< frames, counted from 1
};
Seen RunFrames(PaintSaveSequence& save, int frames) {
    Seen seen;
    for (int frame = 1; frame <= frames; ++frame) {
        PaintSaveSequence::Due due = save.Frame();
        if (due.preview) seen.preview.push_back(frame);
        if (due.all) seen.all.push_back(frame);
    }
    return seen;
}
}  // namespace

TEST(PaintSaveSequence, PreviewInTheSixthFrameAndTheSlotFiveFramesLater) {
    PaintSaveSequence save;
    save.Request();
    Seen seen = RunFrames(save, 20);
    EXPECT_EQ(seen.preview, std::vector<int>{6});
    EXPECT_EQ(seen.all, std::vector<int>{11});
}

TEST(PaintSaveSequence, ASecondSaveRunsWithoutTheWait) {
    PaintSaveSequence save;
    save.Request();
    RunFrames(save, 20);
    save.Request();
    Seen seen = RunFrames(save, 10);
    EXPECT_EQ(seen.preview, std::vector<int>{1});
    EXPECT_EQ(seen.all, std::vector<int>{1});
}

TEST(PaintSaveSequence, NothingHappensUntilAsked) {
    PaintSaveSequence save;
    Seen seen = RunFrames(save, 30);
    EXPECT_TRUE(seen.preview.empty());
    EXPECT_TRUE(seen.all.empty());
}

TEST(PaintSaveSequence, HighestSlotAfterASave) {
    EXPECT_EQ(HighestSlotAfterSave(1, 3), 3);
    EXPECT_EQ(HighestSlotAfterSave(3, 1), 3);
    EXPECT_EQ(HighestSlotAfterSave(0, 1), 1);
    EXPECT_EQ(HighestSlotAfterSave(0, 0), 0);
}
