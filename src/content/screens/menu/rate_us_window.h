#pragma once

namespace engine {
class Object;
}
class RateUsView;

namespace content::menu {

/// The rating prompt over a menu: five stars, OK and a close arrow on a dimmed backdrop. It starts hidden.
RateUsView& RateUsWindow(engine::Object& screen);

}  // namespace content::menu
