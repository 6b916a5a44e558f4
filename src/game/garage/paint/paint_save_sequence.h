#pragma once

/// The paint shop's save over a few frames: the slot's preview is taken once the preview rig has drawn the car for
/// `frameNSave` frames, and the slot is written `frameNSaveAll` frames after that. The counters are not wound back,
/// so a second save in the same visit runs at once.
struct PaintSaveSequence {
    /// What one frame has to do, in this order.
    struct Due {
        bool preview = false, all = false;
    };

    int frameNSave = 5;     ///< frames the preview waits
    int frameNSaveAll = 5;  ///< frames the rest waits after the preview
    bool shouldSavePreview = false;
    bool shouldSaveAll = false;

    void Request() { shouldSavePreview = true; }
    /// One frame of it.
    Due Frame();
};

/// The highest saved slot of a car once `slot` is saved over the `highest` it had.
int HighestSlotAfterSave(int highest, int slot);
