#pragma once

// Small components that feed a material's properties from the scene every frame, for shaders that animate or
// cut by them: a copy of another renderer's look, the object's heading, a wave's settings, a cutting plane, a
// decal's projection, and the player's paint on debris.

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

/// After every frame its renderer's material takes every property of `rend`'s material: a second surface that
/// always looks like the first (a mirror's copy of the body).
class materialCopy : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rend;

private:
    void OnLateFrame() override;
};

/// Writes the object's heading into a vector property: (yaw in degrees × `multi`, 0, 0, 0).
class materialRot : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    std::string matVar;
    float multi = 1;

private:
    void OnFrame() override;
};

/// A wave's settings, written to its material every frame so that they can be tuned while it plays.
class ShaderScript : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    float _Speed = 0;
    float _Frequency = 0.302f;
    float _Amplitude = 0.46f;

private:
    void OnFrame() override;
};

/// A cutting plane through its renderer's material at the object: "_planePoint" its position and "_planeNormal" its
/// world Euler angles (degrees), both with a fourth component of 0.
class displaceSphere : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rend;  ///< the object's own when not set
    std::shared_ptr<engine::Material> mat;   ///< that renderer's own copy, taken at start

private:
    void OnStart() override;
    void OnFrame() override;
};

/// Projects a decal from its object: every frame the decal material's "worldToDecalMatrix" takes the renderer's
/// world-to-local matrix. Materials hold vectors, not matrices, so it goes in as four columns, "worldToDecalMatrix0"
/// to "worldToDecalMatrix3".
class TattooSetDecalMatrix : public engine::Component {
public:
    static constexpr const char* kMatrix = "worldToDecalMatrix";

    std::shared_ptr<engine::Material> tattooMaterial;
    engine::Ref<engine::MeshRenderer> renderer;  ///< the object's own, taken at start

    /// The property holding column `column` (0..3) of the matrix.
    static std::string ColumnProperty(int column);

private:
    void OnStart() override;
    void OnFrame() override;
};

/// Debris that flies off the player's car in its paint: at creation the material takes the body's colour.
class debrisColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;

private:
    void OnCreate() override;
};
