// Lighting shared by every lit shader: linear light, a sun with filtered shadows, hemisphere ambient, sky-derived
// reflections, height fog, filmic tone mapping and dithered output.
//
// Frame uniforms (set by the renderer): u_cameraPosition, u_sunDirection (towards the sun), u_sunColour,
// u_zenith, u_horizon, u_ground, u_ambient, u_fog (density, height falloff), u_exposure, u_shadowsOn,
// u_shadowMatrix, u_shadowTexel (texel size in metres, filter radius in texels), u_shadowMap, u_environment,
// u_environmentMips, u_receiveShadows, u_time.

uniform vec3 u_cameraPosition;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform float u_ambient;
uniform vec2 u_fog;
uniform float u_exposure;
uniform float u_sunDisk;
uniform float u_shadowsOn;
uniform mat4 u_shadowMatrix;
uniform vec2 u_shadowTexel;
uniform float u_receiveShadows;
uniform float u_environmentMips;
uniform float u_time;
uniform highp sampler2DShadow u_shadowMap;
uniform samplerCube u_environment;

const float PI = 3.14159265;

// ---- sky ----

// The sky's radiance along a direction; with `disk` the sun itself shows.
vec3 SkyRadiance(vec3 direction, bool disk) {
    float up = direction.y;
    float above = clamp(up, 0.0, 1.0);
    vec3 sky = mix(u_horizon, u_zenith, pow(above, 0.55));
    // A bright band just above the horizon, then the ground's bounce below it.
    sky += u_horizon * 0.25 * exp(-above * 18.0);
    vec3 below = mix(u_horizon * 0.75, u_ground * 0.8, clamp(-up * 4.0, 0.0, 1.0));
    vec3 radiance = up >= 0.0 ? sky : below;
    float towardSun = max(dot(direction, u_sunDirection), 0.0);
    radiance += u_sunColour * (0.035 * pow(towardSun, 8.0) + 0.08 * pow(towardSun, 64.0));
    if (disk) radiance += u_sunColour * 20.0 * smoothstep(u_sunDisk, u_sunDisk + 0.00015, towardSun);
    return radiance;
}

// ---- output ----

// A filmic curve (fitted to the usual film response) that keeps colour in the highlights.
vec3 ToneMap(vec3 colour) {
    colour *= u_exposure;
    const float a = 2.51, b = 0.03, c = 2.43, d = 0.59, e = 0.14;
    return clamp((colour * (a * colour + b)) / (colour * (c * colour + d) + e), 0.0, 1.0);
}

vec3 LinearToSrgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

// Noise under one step of 8 bits, so gradients of the sky and fog do not band.
float Dither() {
    return fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
}

vec4 Present(vec3 linear, float alpha) {
    vec3 display = LinearToSrgb(ToneMap(linear));
    return vec4(display + Dither() / 255.0, alpha);
}

// ---- fog ----

vec3 ApplyFog(vec3 colour, vec3 world) {
    vec3 toPoint = world - u_cameraPosition;
    float distance = length(toPoint);
    vec3 direction = toPoint / max(distance, 1e-4);
    // Exponential fog that thins with height, integrated along the view ray.
    float falloff = max(u_fog.y, 1e-4);
    float heightTerm = exp(-falloff * u_cameraPosition.y);
    float rise = falloff * toPoint.y;
    float along = abs(rise) > 1e-4 ? (1.0 - exp(-rise)) / rise : 1.0;
    float amount = 1.0 - exp(-u_fog.x * distance * heightTerm * along);
    vec3 fogColour = SkyRadiance(normalize(vec3(direction.x, 0.02, direction.z)), false);
    fogColour += u_sunColour * 0.03 * pow(max(dot(direction, u_sunDirection), 0.0), 6.0);
    return mix(colour, fogColour, clamp(amount, 0.0, 1.0));
}

// ---- shadows ----

float SunShadow(vec3 world, vec3 normal) {
    // Faces turned from the sun are in their own shadow: saying so here keeps the map's grazing-angle
    // self-shadowing (acne) off them and softens the terminator.
    float facing = smoothstep(-0.02, 0.12, dot(normal, u_sunDirection));
    if (u_shadowsOn < 0.5 || u_receiveShadows < 0.5) return facing;
    if (facing <= 0.0) return 0.0;
    // Push the lookup out along the normal, more on faces turned from the sun: no acne, little peter-panning.
    float slope = 1.0 - clamp(dot(normal, u_sunDirection), 0.0, 1.0);
    vec3 offset = normal * u_shadowTexel.x * (1.0 + 2.0 * slope);
    vec4 coords = u_shadowMatrix * vec4(world + offset, 1.0);
    vec3 uvz = coords.xyz / coords.w;
    if (uvz.x <= 0.0 || uvz.x >= 1.0 || uvz.y <= 0.0 || uvz.y >= 1.0 || uvz.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float radius = u_shadowTexel.y;
    // 16 hardware-filtered taps over a disc, turned per pixel: soft edges without a visible grid.
    float angle = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float lit = 0.0;
    for (int i = 0; i < 16; ++i) {
        float r = sqrt((float(i) + 0.5) / 16.0);
        float a = float(i) * 2.39996323;
        vec2 tap = turn * vec2(cos(a), sin(a)) * r * radius;
        lit += texture(u_shadowMap, vec3(uvz.xy + tap * texel, uvz.z));
    }
    lit /= 16.0;
    // Fade out at the edge of the shadowed area rather than cut off.
    vec2 edge = min(uvz.xy, 1.0 - uvz.xy);
    float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
    return mix(1.0, lit, fade) * facing;
}

// ---- surfaces ----

struct Surface {
    vec3 albedo;      // linear base colour
    float metallic;   // 0 dielectric, 1 metal
    float roughness;  // perceptual, 0 mirror .. 1 chalk
    vec3 normal;      // world, unit
    float occlusion;  // ambient occlusion, 1 open
};

float DistributionGgx(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}

float VisibilitySmith(float nv, float nl, float a) {
    float k = a * 0.5;
    return 0.25 / ((nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
}

vec3 FresnelSchlick(vec3 f0, float cosine) { return f0 + (1.0 - f0) * pow(1.0 - cosine, 5.0); }

vec3 Environment(vec3 direction, float roughness) {
    float lod = roughness * (u_environmentMips - 1.0);
    return textureLod(u_environment, direction, lod).rgb;
}

vec3 AmbientLight(vec3 normal) {
    float up = normal.y * 0.5 + 0.5;
    vec3 skyAverage = mix(u_horizon, u_zenith, 0.5);
    return mix(u_ground * 0.6, skyAverage, up) * u_ambient;
}

// Sun and sky on a surface seen from `toEye`; `shadow` is the sun's visibility.
vec3 Shade(Surface s, vec3 world, vec3 toEye, float shadow) {
    vec3 n = s.normal;
    float nv = max(dot(n, toEye), 1e-4);
    float nl = max(dot(n, u_sunDirection), 0.0);
    vec3 h = normalize(u_sunDirection + toEye);
    float nh = max(dot(n, h), 0.0);
    float a = max(s.roughness * s.roughness, 0.002);
    vec3 f0 = mix(vec3(0.04), s.albedo, s.metallic);
    vec3 fresnel = FresnelSchlick(f0, max(dot(h, toEye), 0.0));
    vec3 specular = DistributionGgx(nh, a) * VisibilitySmith(nv, nl, a) * fresnel;
    vec3 diffuse = (1.0 - fresnel) * (1.0 - s.metallic) * s.albedo / PI;
    vec3 direct = (diffuse + specular) * u_sunColour * nl * shadow;

    vec3 ambientFresnel = f0 + (max(vec3(1.0 - s.roughness), f0) - f0) * pow(1.0 - nv, 5.0);
    vec3 reflected = Environment(reflect(-toEye, n), s.roughness) * ambientFresnel;
    // Reflections of the sky are partly blocked where the sun is: a cheap horizon occlusion for shadowed parts.
    float skyVisibility = mix(0.6, 1.0, shadow);
    vec3 ambient = AmbientLight(n) * s.albedo * (1.0 - s.metallic) * (1.0 - ambientFresnel);
    return direct + (ambient + reflected * skyVisibility) * s.occlusion;
}

vec3 PerturbNormal(vec3 normal, vec4 tangent, vec3 mapped) {
    vec3 t = normalize(tangent.xyz - normal * dot(normal, tangent.xyz));
    vec3 b = cross(normal, t) * tangent.w;
    return normalize(mat3(t, b, normal) * mapped);
}

// A small value noise for procedural detail.
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
