#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/math/vector.h"

namespace engine {

class Texture;

/// How a material's surface is drawn: a shader loaded by name from data/shaders/ and named properties that its
/// header comment lists. A material is shared by every renderer that holds it; `MeshRenderer::OwnMaterial` makes a
/// copy for one renderer.
class Material {
public:
    /// Premultiplied: the shader's colour adds as it is and its alpha covers what lies behind (glass).
    enum class Blend { Opaque, Alpha, Premultiplied, Additive };
    enum class Cull { Back, Front, None };

    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;  ///< file stem under data/shaders/: "car_paint" reads car_paint.vert and car_paint.frag
    Blend blend = Blend::Opaque;
    Cull cull = Cull::Back;
    bool depthWrite = true;
    /// Drawn after the scene's depth test is off (x-ray views through the body).
    bool alwaysOnTop = false;
    /// Draw order among transparent materials at the same distance; larger draws later.
    int queue = 0;

    void SetFloat(const std::string& property, float value) { values_[property] = value; }
    /// Colours are given in sRGB, as a painter picks them; the shader receives them linear.
    void SetColor(const std::string& property, Vec4 srgb) { values_[property] = Colour{srgb}; }
    void SetVector(const std::string& property, Vec4 value) { values_[property] = value; }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        values_[property] = std::move(texture);
    }

    float GetFloat(const std::string& property, float fallback = 0) const;
    Vec4 GetColor(const std::string& property, Vec4 fallback = Vec4(1)) const;
    Vec4 GetVector(const std::string& property, Vec4 fallback = Vec4(0)) const;
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    bool Has(const std::string& property) const { return values_.count(property) != 0; }
    /// A texture's offset, kept as the vector "<texture>_ST" (scale in x and y, offset in z and w).
    void SetTextureOffset(const std::string& texture, Vec2 offset) {
        Vec4 st = GetVector(texture + "_ST", Vec4(1, 1, 0, 0));
        SetVector(texture + "_ST", Vec4(st.x, st.y, offset.x, offset.y));
    }
    Vec2 TextureOffset(const std::string& texture) const {
        Vec4 st = GetVector(texture + "_ST", Vec4(1, 1, 0, 0));
        return {st.z, st.w};
    }

    struct Colour {
        Vec4 srgb;
    };
    using Value = std::variant<float, Vec4, Colour, std::shared_ptr<Texture>>;
    const std::map<std::string, Value>& Values() const { return values_; }

private:
    std::map<std::string, Value> values_;
};

/// sRGB to linear light for one channel.
float SrgbToLinear(float value);

}  // namespace engine
