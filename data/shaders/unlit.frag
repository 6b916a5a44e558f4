// Flat colour with no light: markers, signs that glow, 3D text.
// property _Color colour 1 1 1 1   colour; alpha blends when the material does
// property _MainTex texture        picture, times _Color
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform sampler2D _MainTex;

void main() {
    vec4 base = texture(_MainTex, v_uv) * _Color * v_colour;
    o_colour = Present(base.rgb, base.a);
}
