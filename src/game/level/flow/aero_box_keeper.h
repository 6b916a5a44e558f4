#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/scene/single.h"

namespace engine {
class Object;
}
class aeroBox;

/// Puts a flow-view holder on every car the player drives while the view is on, and shows or hides the current
/// car's: a car change brings the new car its own holder, shown if the view was on.
class aeroBoxKeeper : public engine::Single<aeroBoxKeeper> {
public:
    /// Fills a new holder under a car with its lines and its `aeroBox`; the scene sets it.
    std::function<void(engine::Object& holder)> buildHolder;

    void Toggle();
    bool Shown() const { return shown_; }
    /// The current car's holder, made when the car has none yet; nullptr without a car.
    aeroBox* Current();

private:
    /// A holder is made only once the view is wanted, so a car that never shows it carries none.
    void OnFrame() override {
        if (shown_) Current();
    }

    bool shown_ = false;
    engine::Ref<aeroBox> current_;
};
