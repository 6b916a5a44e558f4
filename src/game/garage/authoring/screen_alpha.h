#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class RenderTarget;
class Texture;
}  // namespace engine

/// An authoring aid: turns what a camera drew into its render target into a car picture, and on request writes it
/// as "car<carN>.png" into the folder "SaveImages" beside the player's data folder. Nothing in the game calls it.
class screenAlpha : public engine::Component {
public:
    std::shared_ptr<engine::RenderTarget> rend;
    int carN = 0;
    int x = 480, y = 270;  ///< pixels of the picture, taken from the target's bottom left corner
    bool save = false;     ///< `makeSlotImage` writes the file as well

    /// A new x by y picture of what `rTex` drew last; none when it drew nothing yet.
    std::shared_ptr<engine::Texture> toTexture2D(const engine::RenderTarget& rTex) const;
    /// Writes the target's picture as the car's file. False (logged) when it cannot.
    bool clickSave();
    /// The target's picture, which the caller owns; written as the car's file first when `save` is set.
    std::shared_ptr<engine::Texture> makeSlotImage();

    /// The folder the pictures go to, and the file of car `car`.
    static std::string SaveFolder();
    static std::string PicturePath(int car);
};
