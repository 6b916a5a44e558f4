#include "game/level/cameras/camera_change.h"

void cameraChange::OnCreate() { instance = this; }

void cameraChange::OnDestroy() {
    if (instance == this) instance = nullptr;
}
