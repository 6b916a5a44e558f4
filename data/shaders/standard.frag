// The standard lit surface.
// property _Color colour 1 1 1 1         base colour
// property _MainTex texture              base picture, times _Color
// property _Metallic float 0             0 paint or plastic, 1 bare metal
// property _Glossiness float 0.4         smoothness 0..1
// property _NormalMap texture            tangent-space bumps
// property _OcclusionMap texture         ambient occlusion in red
// property _EmissionColor colour 0 0 0 1 glow added after lighting
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform float _Metallic;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
uniform sampler2D _NormalMap;
uniform sampler2D _OcclusionMap;

void main() {
#ifdef NEAR_EYE_FADE
    // Thinned out by a dither from the far end of the range to nothing at its near end.
    float keep = (distance(u_cameraPosition, v_world) - NEAR_EYE_FADE.x) / (NEAR_EYE_FADE.y - NEAR_EYE_FADE.x);
    if (keep < Dither() + 0.5) discard;
#endif
    vec4 base = texture(_MainTex, v_uv) * _Color * v_colour;
    vec3 mapped = texture(_NormalMap, v_uv).xyz * 2.0 - 1.0;
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) normal = -normal;
    Surface s;
    s.albedo = base.rgb;
    s.metallic = _Metallic;
    s.roughness = clamp(1.0 - _Glossiness, 0.04, 1.0);
    s.normal = PerturbNormal(normal, v_tangent, mapped);
    s.occlusion = texture(_OcclusionMap, v_uv).r;
    vec3 toEye = normalize(u_cameraPosition - v_world);
    vec3 colour = Shade(s, v_world, toEye, SunShadow(v_world, normal)) + _EmissionColor.rgb;
    o_colour = Present(ApplyFog(colour, v_world), base.a);
}
