#include "game/hud/ui/translucent_assigner.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"

void translucentAssigner::OnCreate() { img = Owner().Get<engine::Image>(); }
