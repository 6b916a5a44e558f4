// The plain vertex stage of lit mesh shaders: object to world, no displacement.
#include "common_vertex.glsl"

void main() { EmitVertex(a_position, a_normal); }
