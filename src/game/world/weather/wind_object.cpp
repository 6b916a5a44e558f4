/*
 * Each frame overwrites the object's local yaw with the drift's heading and keeps its pitch and
 * roll.
 */
#include "game/world/weather/wind_object.h"

#include "engine/scene/object.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/wind.h"

void windObject::OnFrame() {
    clouds* weather = clouds::instance.Get();
    if (!weather) return;
    engine::Vec3 turn = Owner().LocalEulerAngles();
    Owner().SetLocalEulerAngles({turn.x, wind::Heading(weather->direction), turn.z});
}
