#pragma once

#include <cstddef>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace arena {

/// A place where a bot may be put into the arena. It looks for colliders in a box around itself every few frames
/// and stays busy while something stands there, and for a few seconds after it was handed out.
class SpawnPoint : public engine::Component {
public:
    /// Raised on every write of the busy flag.
    static inline engine::Event<> OnSetBuisy;

    engine::LayerMask _ignoreLayer = 0;                  ///< layers that do not occupy the point (the floor)
    engine::Vec3 _boxColliderSize{3.52f, 5.34f, 4.81f};  ///< m: the trigger box; also the test's half-extents
    float _isBuisyTimer = 3;                             ///< s a busy point stays busy at least

    bool IsBusy() const { return _isBuisy; }
    void SetBusy(bool busy);
    bool IsCollision() const { return _isCollision; }

    /// Takes the point: busy from now on; its world position.
    engine::Vec3 GetPoint();
    /// Busy for one second of game time, without the event.
    void SetBuisyTemp();
    /// The point's box becomes a trigger of `_boxColliderSize` on a kinematic body.
    void SetParameters();

private:
    void OnCreate() override;
    void OnStart() override { SetParameters(); }
    void OnFrame() override;
    engine::Routine BusyForASecond();

    static constexpr int kTicksBetweenTests = 4;  ///< frames

    bool _isBuisy = false;
    bool _isCollision = false;
    bool _tested = false;  ///< a box test has run since the start
    float _timer = 0;      ///< s the point has been busy
    int _ticks = 0;
    size_t _collidersFound = 0;  ///< by the last test
};

}  // namespace arena
