// Window glass: a thin tinted pane that mirrors the sky, cracks from an impact point, and beads in rain.
// Drawn with premultiplied blending: the reflection adds light, the tint covers by its alpha.
// property _Color colour 0.06 0.08 0.1 0.35   tint; alpha is how much it covers
// property _Specular float 1                  strength of the sky reflection
// property _SpecularUniq float 1              strength of the sun's highlight
// property _Glossiness float 0.97             smoothness
// property _Wet float 0                       rain on the pane 0..1
// property _CrackVal float 0                  0 whole, 1 fully cracked
// property _Transprnt float 1                 1 the pane is there, 0 it is gone (shattered out)
// property _RefIntensity float 1              strength of the scene's reflection
// property _CrackCentre vector 0.5 0.5 0 0    where the cracks start, in texture coordinates
#include "common.glsl"

#define CABIN_MIRROR 0.05  // how bright the cabin a pane mirrors from inside is, against the light outside
#define INSIDE_COVER 0.4   // share of its tint a pane keeps seen from the seat

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform float _Specular;
uniform float _SpecularUniq;
uniform float _Glossiness;
uniform float _Wet;
uniform float _CrackVal;
uniform float _Transprnt;
uniform float _RefIntensity;
uniform vec4 _CrackCentre;

// Bright lines of broken glass: spokes from the impact crossed by rings, sparser farther out.
float CrackLines(vec2 uv) {
    vec2 d = uv - _CrackCentre.xy;
    float r = length(d) + 1e-4;
    float angle = atan(d.y, d.x);
    float spokes = 14.0;
    float jitter = Noise(vec2(angle * 3.0, r * 6.0)) * 0.6;
    float spoke = abs(fract(angle / 6.2831853 * spokes + jitter) - 0.5);
    float spokeLine = 1.0 - smoothstep(0.0, 0.035 / (r * 6.0 + 0.3), spoke);
    float ring = abs(fract(r * 9.0 + Noise(vec2(angle * 5.0, 1.0)) * 0.5) - 0.5);
    float ringLine = (1.0 - smoothstep(0.0, 0.03, ring)) * step(Noise(vec2(angle * 9.0, floor(r * 9.0))), 0.55);
    float reach = 1.0 - smoothstep(_CrackVal * 0.9 - 0.1, _CrackVal * 0.9 + 0.05, r);
    return clamp(max(spokeLine, ringLine) * reach, 0.0, 1.0);
}

void main() {
    vec3 toEye = normalize(u_cameraPosition - v_world);
    // A pane is the same from both sides: turn its normal to the eye, whichever way its triangles wind, or a window
    // seen from the cabin takes the grazing-angle sky reflection all over and reads as a grey sheet.
    vec3 normal = normalize(v_normal);
    bool fromInside = dot(normal, toEye) < 0.0;
    if (fromInside) normal = -normal;
    float nv = max(dot(normal, toEye), 1e-4);
    float shadow = SunShadow(v_world, normal);
    float roughness = clamp(1.0 - _Glossiness, 0.02, 1.0);
    // Rain drops: scattered bumps that bend the reflection.
    if (_Wet > 0.0) {
        vec2 drops = vec2(Noise(v_uv * 60.0), Noise(v_uv * 60.0 + 7.0)) - 0.5;
        normal = normalize(normal + vec3(drops.x, 0.0, drops.y) * 0.3 * _Wet);
    }
    float fresnel = 0.04 + 0.96 * pow(1.0 - nv, 5.0);
    // From the cabin a pane mirrors the dim cabin, not the sky, and the sun lights only its outer face.
    vec3 mirrored = fromInside ? AmbientLight(normal) * CABIN_MIRROR : Environment(reflect(-toEye, normal), roughness);
    vec3 reflected = mirrored * fresnel * _Specular * _RefIntensity;
    vec3 h = normalize(u_sunDirection + toEye);
    float a = max(roughness * roughness, 0.002);
    float nl = max(dot(normal, u_sunDirection), 0.0);
    vec3 sun = u_sunColour * DistributionGgx(max(dot(normal, h), 0.0), a) * VisibilitySmith(nv, nl, a) * fresnel * nl *
               shadow * _SpecularUniq * (fromInside ? 0.0 : 1.0);
    float crack = _CrackVal > 0.0 ? CrackLines(v_uv) : 0.0;
    vec3 crackColour = (AmbientLight(normal) + u_sunColour * nl * shadow / PI) * 0.8;

    // The tint is dark so that the cabin stays hidden from outside; from the seat the eye looks out of a dark cabin
    // and reads the same pane as much clearer.
    float cover = fromInside ? _Color.a * INSIDE_COVER : clamp(mix(_Color.a, 1.0, fresnel * 0.6), 0.0, 1.0);
    vec3 tint = (_Color.rgb * (AmbientLight(normal) * 0.3 + u_sunColour * 0.02)) * cover;
    vec3 light = tint + reflected + sun;
    light = mix(light, crackColour, crack);
    cover = mix(cover, 0.95, crack);
    vec3 display = Present(ApplyFog(light, v_world), 1.0).rgb;
    // Premultiplied: a pane that is gone adds no light and covers nothing.
    o_colour = vec4(display, cover) * clamp(_Transprnt, 0.0, 1.0);
}
