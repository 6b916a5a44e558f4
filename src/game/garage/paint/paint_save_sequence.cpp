/*
 * Counts frames from a requested save to its preview and final write.
 */
#include "game/garage/paint/paint_save_sequence.h"

#include <algorithm>

PaintSaveSequence::Due PaintSaveSequence::Frame() {
    Due due;
    if (shouldSavePreview) {
        if (frameNSave > 0) {
            --frameNSave;
        } else {
            due.preview = true;
            shouldSavePreview = false;
            shouldSaveAll = true;
        }
    }
    // Tested in the same call that sets the flag: with 5 and 5, the preview falls due on call 6
    // and the rest on call 11.
    if (shouldSaveAll) {
        if (frameNSaveAll > 0) {
            --frameNSaveAll;
        } else {
            due.all = true;
            shouldSaveAll = false;
        }
    }
    return due;
}

int HighestSlotAfterSave(int highest, int slot) { return highest == 0 ? slot : std::max(highest, slot); }
