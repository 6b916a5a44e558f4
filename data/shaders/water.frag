// Water surface: deep and shallow colours under moving ripples that mirror the sky and the sun.
// property _Color colour 0.04 0.16 0.2 0.85     deep water; alpha is how much it hides what lies under it
// property _ShallowColor colour 0.1 0.35 0.35 1 colour looking straight down
// property _FlowDirection vector 0.3 0.1 0 0    how the ripples drift, metres per second along x and z
// property _WaveScale float 0.6                 ripples per metre
// property _Wet float 0                         rain rings on the surface 0..1
// property _Below float 0                       1 for the surface seen from under the water
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform vec4 _ShallowColor;
uniform vec4 _FlowDirection;
uniform float _WaveScale;
uniform float _Wet;
uniform float _Below;

vec2 Slope(vec2 p) {
    vec2 flow = _FlowDirection.xy * u_time;
    float e = 0.05;
    float h0 = Noise((p - flow) * _WaveScale) + 0.5 * Noise((p + flow * 1.7) * _WaveScale * 2.3);
    float hx = Noise((p + vec2(e, 0) - flow) * _WaveScale) + 0.5 * Noise((p + vec2(e, 0) + flow * 1.7) * _WaveScale * 2.3);
    float hz = Noise((p + vec2(0, e) - flow) * _WaveScale) + 0.5 * Noise((p + vec2(0, e) + flow * 1.7) * _WaveScale * 2.3);
    return vec2(hx - h0, hz - h0) / e;
}

// From below: the sky shows through a bright window straight overhead (light bent in at the surface); past the
// critical angle the surface mirrors the dark water under it.
vec4 Underside(vec3 normal, vec3 toEye) {
    vec3 down = -normal;
    float nv = max(dot(down, toEye), 0.0);
    vec3 bent = refract(-toEye, down, 1.33);
    float window = smoothstep(0.62, 0.72, nv);
    vec3 sky = dot(bent, bent) > 0.0 ? Environment(bent, 0.1) : vec3(0.0);
    vec3 mirror = _Color.rgb * AmbientLight(vec3(0, 1, 0)) * 0.6;
    return vec4(mix(mirror, sky * 0.8, window), mix(0.96, 0.8, window));
}

void main() {
    // The drawn surface's own tilt (a soft piece rippling round a car) under the fine ripples.
    vec3 shape = normalize(v_normal);
    if (shape.y < 0.0) shape = -shape;
    vec2 slope = Slope(v_world.xz) * (0.12 + 0.1 * _Wet) - shape.xz / shape.y;
    vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(u_cameraPosition - v_world);
    if (_Below > 0.5) {
        vec4 under = Underside(normal, toEye);
        o_colour = Present(ApplyFog(under.rgb, v_world), under.a);
        return;
    }
    float nv = max(dot(normal, toEye), 1e-4);
    float fresnel = 0.02 + 0.98 * pow(1.0 - nv, 5.0);
    float shadow = SunShadow(v_world, vec3(0, 1, 0));
    vec3 body = mix(_Color.rgb, _ShallowColor.rgb, nv * nv) * (AmbientLight(normal) + u_sunColour * 0.1 * shadow);
    vec3 reflected = Environment(reflect(-toEye, normal), 0.05);
    vec3 h = normalize(u_sunDirection + toEye);
    float nl = max(dot(normal, u_sunDirection), 0.0);
    vec3 sun = u_sunColour * DistributionGgx(max(dot(normal, h), 0.0), 0.02) * 0.25 * fresnel * nl * shadow;
    vec3 colour = mix(body, reflected, fresnel) + sun;
    float alpha = mix(_Color.a, 1.0, fresnel);
    o_colour = Present(ApplyFog(colour, v_world), alpha);
}
