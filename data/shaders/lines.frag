// Debug lines and node markers: flat vertex colour with alpha. Properties: none.
#include "common.glsl"

in vec4 v_colour;
in vec2 v_corner;
in vec3 v_world;
out vec4 o_colour;

void main() { o_colour = Present(v_colour.rgb, v_colour.a); }
