/*
 * Keeps enabled lights in a shared set, entered on enable and left on disable, whose front item is
 * the main light; the one environment is built on first use.
 */
#include "engine/render/light.h"
#include "engine/render/enabled_set.h"

#include <algorithm>
#include <vector>

#include "engine/scene/transform.h"

namespace engine {

void Light::OnEnable() { EnabledSet<Light>::Add(this); }
void Light::OnDisable() { EnabledSet<Light>::Remove(this); }
Vec3 Light::Direction() const { return Place().Forward(); }
Light* Light::Main() { return EnabledSet<Light>::Items().empty() ? nullptr : EnabledSet<Light>::Items().front(); }

Environment& Environment::Current() {
    static Environment environment;
    return environment;
}

}  // namespace engine
