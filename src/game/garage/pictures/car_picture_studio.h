#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/layers/game_layers.h"

namespace engine {
class Object;
class Camera;
class Texture;
class RenderTarget;
}  // namespace engine

/// Takes the pictures the showroom shows: each car is photographed from its own template, once, and the picture is
/// kept as a PNG in the cache folder for later runs. A request answers at once with a texture that shows a stand-in;
/// the studio fills it in later, a few cached pictures or one new photograph per frame, so opening the showroom never
/// stalls the game.
class CarPictureStudio : public engine::Component {
public:
    static constexpr int kWidth = 480;                                ///< pixels
    static constexpr int kHeight = 270;                               ///< pixels
    static constexpr int kCachedPerFrame = 4;                         ///< cached pictures read in one frame
    static constexpr int kPictureLayer = gameLayers::kPictureStudio;  ///< drawn by the studio's camera alone
    static constexpr float kFieldOfView = 24;  ///< degrees, vertical: a long lens flattens the car less
    static constexpr float kFill = 0.9f;       ///< of the picture's width or height the car takes, whichever binds
    /// Where the photographed car stands: high above any map, beyond every other camera's far plane and above the
    /// height fog, which would wash a car out below the ground.
    static inline const engine::Vec3 kStage{0, 2500, 0};
    /// From the car towards the camera: front left, slightly above.
    static inline const engine::Vec3 kViewFrom{-0.72f, 0.32f, 1};
    /// Changed whenever the look of the pictures changes, so that old cached ones are taken again.
    static constexpr int kPictureStyle = 2;

    /// The picture of car `carId`: the same texture every time, a stand-in until it is ready.
    std::shared_ptr<engine::Texture> Picture(int carId);
    bool IsReady(int carId) const;
    /// Takes car `carId`'s picture before every other waiting one: the one the player looks at comes first.
    void Hurry(int carId);
    /// Pictures asked for and not yet filled in.
    int Waiting() const { return static_cast<int>(queue_.size()) + (staged_ ? 1 : 0); }

    /// The cache file of a car's picture, named by what the car's record holds and the picture style.
    static std::string CacheFile(int carId);
    /// A car shape's copy for the camera: every drawn mesh of the car's template under one plain object, without
    /// anything that runs. Empty when no car template has that identifier.
    static engine::Object* BuildDisplayCar(int carId, engine::Object& parent);

private:
    void OnLateFrame() override;

    struct Entry {
        std::shared_ptr<engine::Texture> texture;
        bool ready = false;
        bool cacheRead = false;  ///< the cache was looked at: a miss is not read again
    };
    bool ReadCached(int carId, Entry& entry);
    void Stage(int carId);
    void FinishStaged();

    std::map<int, Entry> pictures_;
    std::deque<int> queue_;
    std::shared_ptr<engine::RenderTarget> target_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Object> displayCar_;
    int stagedCar_ = -1;
    bool staged_ = false;
};
