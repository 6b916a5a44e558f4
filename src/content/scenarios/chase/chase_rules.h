#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Object;
}
class LavaDamage;
class RunningBorderController;
class UnderwaterView;

namespace content::chase {

/// A chase level is lost when the player's car is wrecked (its survival chance spent): the defeat banner shows,
/// and the car, the bots and the hazards go back to the level's start for another try.
class ChaseDefeat : public engine::Component {
public:
    engine::Ref<engine::Object> _banner;  ///< the defeat banner
    engine::Ref<engine::Object> _panels;  ///< what holds the banners
    float _showFor = 2.5f;                ///< s of the banner before the new try

    bool Defeated() const { return defeated_; }

protected:
    void OnCreate() override;

private:
    void OnSurvivalChance(float chance);
    engine::Routine ShowAndRetry();

    bool defeated_ = false;
};

/// The screen's running border warns of danger: it runs red and pulses while a chasing bot is close behind, and
/// glows orange while the car is in the lava.
class ChaseDangerFrame : public engine::Component {
public:
    engine::Ref<RunningBorderController> _border;
    std::vector<engine::Ref<engine::Object>> _bots;
    std::vector<engine::Ref<LavaDamage>> _lavas;
    float _closeDistance = 14;  ///< m within which a bot is a danger

protected:
    void OnFrame() override;

private:
    int shown_ = -1;  ///< 0 calm, 1 a bot close, 2 in lava
};

/// Under a lava pit's surface the screen turns to molten rock: the underwater view shows while the main camera is
/// below a pit's surface within its rim.
class LavaCameraDip : public engine::Component {
public:
    struct Pit {
        engine::Vec3 centre;  ///< on the surface
        float radius;
    };
    engine::Ref<UnderwaterView> _view;
    std::vector<Pit> _pits;

protected:
    void OnLateFrame() override;

private:
    bool under_ = false;
};

}  // namespace content::chase
