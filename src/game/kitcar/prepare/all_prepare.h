#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class SimulateCloth;

/// The five soft parts of one car in the preparation set.
struct prepareHolder {
    std::array<engine::Ref<SimulateCloth>, 5> s;
};

/// The car picture set-ups of a preparation scene: each child is one car's screen set-up. `prepare` moves each so
/// that its reference object sits at the origin; `nextCar` and `prevCar` show one car at a time.
class allPrepare : public engine::Component {
public:
    int editType = 0;
    bool edit = false;
    int curn = 0;
    std::vector<prepareHolder> prepareList;
    bool initPrepaired = false;
    std::vector<engine::Ref<engine::Transform>> screenMakers;

    void prepare();
    void nextCar();
    void prevCar();

private:
    void ShowOnly(int index);
};
