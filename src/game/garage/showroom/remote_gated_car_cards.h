#pragma once

#include "engine/scene/component.h"

/// On a list of car tiles: at its creation, hides the tile of every car that the remote gate keeps back (the
/// newest cars, until the remote switch opens them or the player owns one). A later change of the switch shows
/// when the list is made again.
class RemoteGatedCarCards : public engine::Component {
private:
    void OnCreate() override;
};
