// The sky: one triangle over the view at the far plane, or one face of the reflection cube map.
uniform mat4 u_inverseViewProjection;
uniform int u_face;  // -1: the camera's view; 0-5: a cube face (+x, -x, +y, -y, +z, -z)
out vec3 v_ray;

// Directions of a cube face's texels, as cube-map lookups read them.
vec3 FaceDirection(int face, vec2 p) {
    if (face == 0) return vec3(1.0, -p.y, -p.x);
    if (face == 1) return vec3(-1.0, -p.y, p.x);
    if (face == 2) return vec3(p.x, 1.0, p.y);
    if (face == 3) return vec3(p.x, -1.0, -p.y);
    if (face == 4) return vec3(p.x, -p.y, 1.0);
    return vec3(-p.x, -p.y, -1.0);
}

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(corner, 1.0, 1.0);
    if (u_face >= 0) {
        v_ray = FaceDirection(u_face, corner);
    } else {
        vec4 far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
        v_ray = far.xyz / far.w;
    }
}
