// Points spread into camera-facing quads by their corner (metres); lines pass a zero corner.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_corner;
layout(location = 4) in vec4 a_colour;
uniform mat4 u_viewProjection;
uniform mat4 u_view;
out vec4 v_colour;
out vec2 v_corner;
out vec3 v_world;

void main() {
    vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
    vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
    vec3 world = a_position + right * a_corner.x + up * a_corner.y;
    v_colour = a_colour;
    v_corner = sign(a_corner);
    v_world = world;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
