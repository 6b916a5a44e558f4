// Inputs every mesh shader shares. Locations match the renderer's vertex layout; a_model is per instance.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in vec4 a_colour;
layout(location = 5) in vec4 a_tangent;
layout(location = 6) in mat4 a_model;

uniform mat4 u_viewProjection;
uniform float u_time;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_colour;
out vec4 v_tangent;

// Fills the outputs from a (possibly displaced) object-space position and normal.
void EmitVertex(vec3 position, vec3 normal) {
    vec4 world = a_model * vec4(position, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(a_model)));
    v_world = world.xyz;
    v_normal = normalize(normalMatrix * normal);
    v_tangent = vec4(normalize(mat3(a_model) * a_tangent.xyz), a_tangent.w);
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_colour = a_colour;
    gl_Position = u_viewProjection * world;
}
