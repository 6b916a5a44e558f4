#pragma once

#include <vector>

#include "engine/scene/component.h"

/// Things of the garage that the remote switches show or keep back, decided once when they are made.

/// An object that stands for one car (a display, a banner): switched off while the remote gate keeps that car back.
class RemoteGatedObject : public engine::Component {
public:
    int _carId = 78;

private:
    void OnCreate() override;
};

/// Objects of the garage that show only while the remote switch for the new cars' availability is on.
class GarageNewCarsAvailability : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> _cars;

private:
    void OnCreate() override;
};
