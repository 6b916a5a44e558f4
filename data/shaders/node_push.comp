// The node push against a baked octree, one node an invocation: the leaf the node stands in, the nearest of the
// leaf's triangles within the node's radius, and the node put back on its radius from that point. sPos comes in as
// the nodes' positions and goes out as each pushed node's new position, or zero for a node without contact;
// forceDirs and forceP hold the force on the car body and where it acts.

layout(local_size_x = 64) in;

struct Cube {
    float x, y, z, size;
    int numChildNodes, firstChildIndex, firstTrianglesIdsIndex, trianglesIdsLength;
};

layout(std430, binding = 0) readonly buffer worldVertices { float worldVerticesData[]; };
layout(std430, binding = 1) readonly buffer triangles { int trianglesValues[]; };
layout(std430, binding = 2) readonly buffer trianglesIds { int trianglesIdsData[]; };
layout(std430, binding = 3) readonly buffer nodes { Cube nodesData[]; };
layout(std430, binding = 4) writeonly buffer forceDirs { float forceDirsData[]; };
layout(std430, binding = 5) writeonly buffer forceP { float forcePData[]; };
layout(std430, binding = 6) readonly buffer trianglesData { float trianglesDataData[]; };
layout(std430, binding = 7) buffer sPos { float sPosData[]; };

uniform float radius;
uniform float rigidVelMagnitude;
uniform int trianglesCount;
uniform int pointsCount;
uniform vec4 rigidUp;
uniform vec4 rigidRight;
uniform vec4 rigidVelNorm;

const float kForcePerPush = -50000.0;
const float kSlowForce = 50000.0;
const float kSlow = 3.0;
const float kCoincident = 1e-7;
const float kNormaliseEpsilon = 1e-5;

bool Holds(Cube cube, vec3 q) {
    vec3 d = abs(q - vec3(cube.x, cube.y, cube.z));
    float half_ = cube.size / 2.0;
    return d.x <= half_ && d.y <= half_ && d.z <= half_;
}

// The child on q's side of each of the cube's middle planes, in the order the bake stores the children.
const int kChild[8] = int[8](7, 6, 3, 2, 4, 5, 0, 1);

int LeafOf(vec3 q) {
    if (!Holds(nodesData[0], q)) return -1;
    int at = 0;
    while (nodesData[at].numChildNodes > 0) {
        Cube cube = nodesData[at];
        int side = (q.x >= cube.x ? 4 : 0) + (q.y >= cube.y ? 2 : 0) + (q.z >= cube.z ? 1 : 0);
        at = cube.firstChildIndex + kChild[side];
    }
    return at;
}

vec3 Corner(int triangle, int corner) {
    int at = triangle * 9 + corner * 3;
    return vec3(trianglesDataData[at], trianglesDataData[at + 1], trianglesDataData[at + 2]);
}

vec3 ClosestOnTriangle(vec3 p, vec3 a, vec3 b, vec3 c) {
    vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0) return a;
    vec3 bp = p - b;
    float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return a + ab * (d1 / (d1 - d3));
    vec3 cp = p - c;
    float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denominator = 1.0 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

vec3 Normalised(vec3 v) {
    float length_ = length(v);
    return length_ <= kNormaliseEpsilon ? vec3(0.0) : v / length_;
}

void Store(int i, vec3 position, vec3 force, vec3 point) {
    for (int k = 0; k < 3; ++k) {
        sPosData[3 * i + k] = position[k];
        forceDirsData[3 * i + k] = force[k];
        forcePData[3 * i + k] = point[k];
    }
}

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= pointsCount) return;
    vec3 q = vec3(sPosData[3 * i], sPosData[3 * i + 1], sPosData[3 * i + 2]);
    int leaf = LeafOf(q);
    float best = radius * radius;
    bool found = false;
    vec3 point = vec3(0.0), faceNormal = vec3(0.0);
    if (leaf >= 0) {
        Cube cube = nodesData[leaf];
        for (int k = 0; k < cube.trianglesIdsLength; ++k) {
            int triangle = trianglesIdsData[cube.firstTrianglesIdsIndex + k];
            if (triangle < 0 || triangle >= trianglesCount) continue;
            vec3 a = Corner(triangle, 0), b = Corner(triangle, 1), c = Corner(triangle, 2);
            vec3 closest = ClosestOnTriangle(q, a, b, c);
            vec3 offset = q - closest;
            float distanceSquared = dot(offset, offset);
            if (distanceSquared >= best) continue;
            best = distanceSquared;
            point = closest;
            vec3 face = Normalised(cross(b - a, c - a));
            faceNormal = dot(face, offset) < 0.0 ? -face : face;
            found = true;
        }
    }
    if (!found) {
        Store(i, vec3(0.0), vec3(0.0), vec3(0.0));
        return;
    }
    float d = sqrt(best);
    vec3 n = d > kCoincident ? (q - point) / d : faceNormal;
    vec3 push = n * (d - radius);
    vec3 force = rigidVelMagnitude > kSlow ? push * kForcePerPush * rigidVelMagnitude : n * kSlowForce * rigidVelMagnitude;
    Store(i, q - push, force, point);
}
