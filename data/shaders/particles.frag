// Particles: soft round puffs in the vertex colour, lit a little by the sky so smoke sits in the scene.
// Properties: none; colour and size come from the emitter.
#include "common.glsl"

in vec4 v_colour;
in vec2 v_corner;
in vec3 v_world;
out vec4 o_colour;

void main() {
    float r = length(v_corner);
    // Full up to 0.3 of the radius, fading to nothing at the rim. smoothstep needs its lower edge first: reversed
    // edges are undefined, and some drivers then draw every puff as a solid square.
    float puff = 1.0 - smoothstep(0.3, 1.0, r);
    if (puff <= 0.0) discard;
    vec3 colour = v_colour.rgb * (0.6 + 0.4 * AmbientLight(vec3(0, 1, 0)));
    o_colour = Present(ApplyFog(colour, v_world), v_colour.a * puff);
}
