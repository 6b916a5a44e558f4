// Leaves and grass sway in the wind: vertex colour red says how free a vertex is (0 at the trunk or root).
// property _Wind float 0.3    sway in metres at the freest vertices
#include "common_vertex.glsl"

uniform float _Wind;

void main() {
    vec3 root = a_model[3].xyz;
    float phase = u_time * 1.7 + dot(root, vec3(0.37, 0.0, 0.23));
    vec3 sway = vec3(sin(phase), 0.0, cos(phase * 0.8)) * _Wind * a_colour.r;
    EmitVertex(a_position + sway, a_normal);
}
