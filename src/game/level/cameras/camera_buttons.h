#pragma once

/// What the height and zoom buttons of a flying camera hold: the camera reads them each frame.
struct cameraButtons {
    float fieldMultiplier = 0;  ///< -1 narrower, 1 wider, 0 still
    float verticalMovement = 0;
    bool nowUp = false, nowDown = false;

    void upFieldPress() { fieldMultiplier = -1; }
    void downFieldPress() { fieldMultiplier = 1; }
    void fieldUp() { fieldMultiplier = 0; }
    void upCamPress() { nowUp = true; }
    void downCamPress() { nowDown = true; }
    /// Both height buttons let go: the camera stops rising or sinking at once.
    void CamUp() {
        verticalMovement = 0;
        nowUp = nowDown = false;
    }
};
