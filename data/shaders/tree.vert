// Trees bend in the wind from the ground up: the trunk's foot stays put and the crown sways most, each tree on its
// own beat, the gusts rolling across a forest.
// property _Wind float 0.12    sway in metres at the top of a standard tree
#include "common_vertex.glsl"

uniform float _Wind;

const float kStandardHeight = 10.0;  // metres: the height that sways by _Wind
const float kStill = 1.5;            // metres above the foot where the bending starts

void main() {
    vec3 root = a_model[3].xyz;
    float phase = u_time * 1.3 + dot(root, vec3(0.11, 0.0, 0.07));
    float bend = max(a_position.y - kStill, 0.0) / (kStandardHeight - kStill);
    // A slow lean with a quicker shiver on top of it.
    vec2 lean = vec2(sin(phase), cos(phase * 0.7)) + 0.3 * vec2(sin(phase * 3.1), cos(phase * 2.3));
    vec3 sway = vec3(lean.x, 0.0, lean.y) * _Wind * bend * bend;
    EmitVertex(a_position + sway, a_normal);
}
