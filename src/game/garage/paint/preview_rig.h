#pragma once

#include <memory>

namespace engine {
class Object;
class RenderTarget;
}  // namespace engine

/// The camera that takes a slot's preview picture while the slot is saved: the display car from the front left, as
/// the showroom's pictures show cars, framed to fill the picture, on a clear backdrop: it draws only the layer of
/// the showroom's car pictures, which the display car is on. It stays switched off until a save shows it.
class PreviewRig {
public:
    static constexpr int kWidth = 480;         ///< pixels, as the showroom's car pictures
    static constexpr int kHeight = 270;        ///< pixels
    static constexpr float kFieldOfView = 24;  ///< degrees, vertical
    static constexpr float kFill = 0.9f;       ///< of the picture the car takes, whichever way binds

    /// A switched-off camera object under `parent` that draws `car` into `picture`.
    static engine::Object& Build(engine::Object& car, engine::Object& parent,
                                 std::shared_ptr<engine::RenderTarget>& picture);
};
