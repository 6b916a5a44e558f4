// The procedural sky: a zenith-to-horizon gradient, a haze band, the ground's bounce below the horizon and the sun.
// Into the reflection cube it writes linear light without the sun's disk (the sun's highlight is lit directly).
// Properties: none; the sky's colours come from the environment settings (u_zenith, u_horizon, u_ground).
#include "common.glsl"

uniform int u_face;
in vec3 v_ray;
out vec4 o_colour;

void main() {
    vec3 direction = normalize(v_ray);
    if (u_face >= 0) {
        o_colour = vec4(SkyRadiance(direction, false), 1.0);
        return;
    }
    o_colour = Present(SkyRadiance(direction, true), 1.0);
}
