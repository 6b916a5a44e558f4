// Leaves: cut out by the picture's alpha, lit from both sides with light passing through them.
// property _Color colour 0.3 0.5 0.2 1   leaf colour
// property _MainTex texture              leaf picture; alpha below _Cutoff is cut away
// property _Cutoff float 0.5             alpha threshold
// property _Translucency float 0.4       sunlight passing through the leaf
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform float _Cutoff;
uniform float _Translucency;
uniform sampler2D _MainTex;

void main() {
    vec4 base = texture(_MainTex, v_uv) * _Color;
    if (base.a < _Cutoff) discard;
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) normal = -normal;
    Surface s;
    s.albedo = base.rgb;
    s.metallic = 0.0;
    s.roughness = 0.7;
    s.normal = normal;
    s.occlusion = mix(0.6, 1.0, v_colour.r);
    vec3 toEye = normalize(u_cameraPosition - v_world);
    float shadow = SunShadow(v_world, normal);
    vec3 colour = Shade(s, v_world, toEye, shadow);
    float through = max(dot(-normal, u_sunDirection), 0.0) * _Translucency;
    colour += base.rgb * u_sunColour * through * shadow / PI;
    o_colour = Present(ApplyFog(colour, v_world), 1.0);
}
