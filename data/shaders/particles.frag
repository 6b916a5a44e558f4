// Particles: soft round puffs in the vertex colour, lit a little by the sky so smoke sits in the scene.
// Properties: none; colour and size come from the emitter.
#include "common.glsl"

in vec4 v_colour;
in vec2 v_corner;
in vec3 v_world;
out vec4 o_colour;

void main() {
    float r = length(v_corner);
    float puff = smoothstep(1.0, 0.3, r);
    if (puff <= 0.0) discard;
    vec3 colour = v_colour.rgb * (0.6 + 0.4 * AmbientLight(vec3(0, 1, 0)));
    o_colour = Present(ApplyFog(colour, v_world), v_colour.a * puff);
}
