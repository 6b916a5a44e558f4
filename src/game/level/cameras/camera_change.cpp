#include "game/level/cameras/camera_change.h"
