// X-ray view of parts inside the body and of the node nets: a glowing silhouette that shows through the body.
// Shown from _StartDistance on (0: fully shown) and fading out past _EndDistance (0: hidden), in metres from
// the camera, so that it can be faded in and out by moving the two.
// property _Color colour 0.2 0.8 1 0.8   glow colour; alpha is its strength
// property _StartDistance float 0        metres
// property _EndDistance float 10         metres
// property _EdgePower float 2            how much brighter the silhouette's edge is than its middle
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform float _StartDistance;
uniform float _EndDistance;
uniform float _EdgePower;

void main() {
    vec3 toEye = u_cameraPosition - v_world;
    float distance = length(toEye);
    float nv = abs(dot(normalize(v_normal), toEye / max(distance, 1e-4)));
    float edge = pow(1.0 - nv, _EdgePower);
    float shown = smoothstep(_StartDistance, _StartDistance + 1.0, distance) *
                  (1.0 - smoothstep(_EndDistance - 1.0, _EndDistance, distance));
    float alpha = clamp(_Color.a * (0.25 + 0.75 * edge) * shown, 0.0, 1.0);
    o_colour = Present(_Color.rgb * v_colour.rgb * 2.0, alpha);
}
