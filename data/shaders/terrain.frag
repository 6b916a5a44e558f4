// Ground: a flat colour on level ground and a slope colour on steep faces, broken up by large and small noise
// so that a wide plane never reads as one flat grey; darker and glossier when wet.
// property _Color colour 0.42 0.45 0.36 1      level ground
// property _SlopeColor colour 0.5 0.42 0.34 1  steep ground
// property _MainTex texture                    detail picture, times the colours
// property _Tiling float 0.25                  picture repeats per metre
// property _Variation float 0.35               strength of the noise 0..1
// property _Glossiness float 0.1               smoothness when dry
// property _Wet float 0                        0 dry, 1 soaked
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform vec4 _SlopeColor;
uniform float _Tiling;
uniform float _Variation;
uniform float _Glossiness;
uniform float _Wet;
uniform sampler2D _MainTex;

void main() {
    vec3 normal = normalize(v_normal);
    float steep = 1.0 - smoothstep(0.55, 0.75, normal.y);
    vec2 ground = v_world.xz;
    float large = Noise(ground * 0.035) * 0.6 + Noise(ground * 0.11) * 0.4;
    float small = Noise(ground * 1.7) * 0.5 + Noise(ground * 5.3) * 0.5;
    vec3 albedo = mix(_Color.rgb, _SlopeColor.rgb, steep) * v_colour.rgb;
    albedo *= 1.0 + _Variation * ((large - 0.5) * 0.9 + (small - 0.5) * 0.35);
    albedo *= texture(_MainTex, ground * _Tiling).rgb;
    Surface s;
    s.albedo = albedo * mix(1.0, 0.55, _Wet);
    s.metallic = 0.0;
    s.roughness = mix(1.0 - _Glossiness, 0.15, _Wet);
    s.normal = normal;
    s.occlusion = 1.0;
    vec3 toEye = normalize(u_cameraPosition - v_world);
    vec3 colour = Shade(s, v_world, toEye, SunShadow(v_world, normal));
    o_colour = Present(ApplyFog(colour, v_world), 1.0);
}
