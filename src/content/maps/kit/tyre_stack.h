#pragma once

#include "content/maps/kit/road_devices.h"

namespace content::kit {

/// A roadside stack of old tyres, `columns` across the lane's width and `layers` high, two rows deep: it stands
/// still until the player's car comes close, then every tyre tumbles free under the blow. A respawn restacks it.
struct TyreStack {
    LanePlace place;
    int columns = 4;
    int layers = 3;
};
engine::Object& TyreStackDevice(const TyreStack& stack);

}  // namespace content::kit
