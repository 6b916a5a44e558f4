// Car body paint: a base coat with metal flakes and a pearlescent flip, under a clear coat that mirrors the sky.
// Decals sit under the clear coat; dirt, water and scratches sit on top of it. Back faces show as the cabin's
// dark trim (draw it with culling off), so the windows look into a car rather than through it.
// property _Color colour 0.8 0.1 0.08 1        base coat
// property _PearlescentColor colour 0 0 0 0    colour seen at grazing angles; alpha is its strength
// property _Metal float 0.5                    metal flake content of the base coat 0..1
// property _Glossiness float 0.75              smoothness of the base coat
// property _ShininessIntensity float 0.35      sparkle of single flakes in the sun
// property _ShininessScale float 900           flakes per unit of texture coordinate
// property _Decal texture                      livery picture on the body's texture layout
// property _DecalTransparency float 0          0 shows the decal fully, 1 hides it
// property _DecalReflection float 1            clear coat strength over the decal
// property _DirtMask texture                   where dirt gathers (red)
// property _Dirt float 0                       how dirty the car is 0..1
// property _DirtTransparency float 0           0 dirt covers fully, 1 not at all
// property _Wet float 0                        rain on the body 0..1: darker, glossier, beaded
// property _Scratches texture                  scratch mask (white: where the paint is scraped)
// property _ScratchesOffset vector 0 0 0 0     whole numbers that pick the scratch lines of a fresh mask
// property _ScratchesScale vector 6 2 0 0      repeats of the scratch pattern across the layout, after any turn
// property _ScratchesTurn float 0              1 turns the scratch pattern a quarter on the layout
// property _NormalMap texture                  dents and panel detail
// property _RefVisibility float 1              strength of the clear coat's sky reflection
// property _BurnAmount float 0                 heat damage 0..1: paint chars to matt soot, embers glow at the end
#include "common.glsl"

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_colour;
in vec4 v_tangent;
out vec4 o_colour;

uniform vec4 _Color;
uniform vec4 _PearlescentColor;
uniform float _Metal;
uniform float _Glossiness;
uniform float _ShininessIntensity;
uniform float _ShininessScale;
uniform float _DecalTransparency;
uniform float _DecalReflection;
uniform float _Dirt;
uniform float _DirtTransparency;
uniform float _Wet;
uniform float _RefVisibility;
uniform float _BurnAmount;
uniform vec4 _ScratchesOffset;
uniform vec4 _ScratchesScale;
uniform float _ScratchesTurn;
uniform sampler2D _Decal;
uniform sampler2D _DirtMask;
uniform sampler2D _Scratches;
uniform sampler2D _NormalMap;

const float kClearCoatRoughness = 0.04;
const vec3 kDirtColour = vec3(0.22, 0.16, 0.10);
const vec3 kBareMetal = vec3(0.62, 0.62, 0.64);
const vec3 kSootColour = vec3(0.025, 0.022, 0.02);
const vec3 kEmberColour = vec3(0.9, 0.22, 0.02);  // linear light of the last embers in the soot

const vec3 kInteriorTrim = vec3(0.1, 0.097, 0.094);
const float kFlakeRadius = 0.3;        // of a cell
const float kFlakeShare = 0.35;        // of the cells that hold a flake
const float kFlakeSharpness = 400.0;   // how narrowly a flake mirrors the sun
const float kFlakeFadeFrom = 2.0;      // pixels across a cell where single flakes begin to show
const float kFlakeFadeTo = 4.0;        // pixels across a cell where they are drawn alone
// What a glint averages to over many flakes: the share of tilts that catch the sun, over a lobe as wide as the tilts
// (about 11 degrees, where the cosine to this power halves).
const float kFlakeAverage = kFlakeShare * 0.025;
const float kFlakeSheenPower = 36.0;
const float kNormalSpread = 0.25;      // of the squared change of the normal across a pixel, taken as its variance
const float kMostWidening = 0.18;      // the most a pixel's curvature adds to the squared roughness
// Scratch lines: lanes around the body (u) and short strokes along it (v), as a scrape along a wall leaves them; per
// repeat of the pattern, which the usual scale lays 6 times across u and twice along v. A stroke is a hand's width
// long: lines that ran the length of a panel read as paint drawn out over a crumpled one.
const vec2 kScratchLanes = vec2(650.0, 60.0) / vec2(6.0, 2.0);
const vec3 kPrimer = vec3(0.1, 0.104, 0.1);    // the grey primer under the paint, where a fold has cracked it off
const float kCreaseFrom = 2.0;   // 1/m past the panel's own bend at rest: the paint starts to craze here
const float kCreaseTo = 7.0;     // 1/m past it: and here it is a fold
// The bend at rest is the largest along a vertex's edges, which a long thin triangle's pixels may outdo a little.
const float kRestBendSlack = 1.5;
const float kChipUnscraped = 0.7;  // how far chips spread along a fold nothing scraped, of how far along a scraped one
const float kCreaseDarkening = 0.35;  // what a fold leaves of the paint's colour: crazed, it scatters the light
const vec2 kScuffGrain = vec2(120.0, 100.0);  // per unit of the layout around and along the car: 4 cm grains
const float kScrapePatches = 24.0;   // patches a scrape touches per unit of the layout, about a span across
const float kChipGrain = 350.0;      // primer chips per unit of the layout, about a centimetre and a half each

// How much of the paint is damaged here, 0..1: where the mask is white.
float Damage(vec2 uv) { return smoothstep(0.12, 0.6, texture(_Scratches, uv).r); }

// Where the mask is white the paint shows fine lines scraped to the metal and a dull scuff between them.
float Scratches(vec2 uv, float amount) {
    if (amount <= 0.0) return 0.0;
    vec2 seed = _ScratchesOffset.xy;
    // The pattern's own coordinates: lanes across p.x, strokes along p.y.
    vec2 p = (_ScratchesTurn > 0.5 ? uv.yx : uv) * _ScratchesScale.xy * kScratchLanes;
    float across = p.x;
    float lane = floor(across);
    float present = step(0.75, Hash(vec2(lane, seed.x + 3.0 * seed.y)));
    float along = p.y + Hash(vec2(lane, seed.y)) * 5.0;
    float stroke = step(0.6, Hash(vec2(lane + seed.x, floor(along))));
    float wobble = (Noise(vec2(p.y * 0.7, lane)) - 0.5) * 0.5;
    float offCentre = abs(fract(across + wobble) - 0.5);
    float line = 1.0 - smoothstep(0.12, 0.12 + 1.5 * fwidth(across), offCentre);
    // What scraped the paint touched it in places, not evenly over the whole of a marked panel.
    float touched = smoothstep(0.5, 0.7, Noise(uv * kScrapePatches + seed * 13.0));
    // A dull scuff between the lines, in grains as long as they are wide: drawn out along the car it reads as smear.
    float scuff = 0.12 * Noise(uv * kScuffGrain + seed) * smoothstep(0.35, 0.65, touched + 0.3);
    return amount * clamp(max(line * present * stroke * touched, scuff), 0.0, 1.0);
}

// How sharply the panel bends here, per metre: how far its normal turns across a pixel, over the ground the pixel
// covers, so that a fold reads alike near and far.
float Bend(vec3 normal) {
    float across = length(dFdx(normal)) / max(length(dFdx(v_world)), 1e-5);
    float down = length(dFdy(normal)) / max(length(dFdy(v_world)), 1e-5);
    return max(across, down);
}

// Where the panel is folded, 0..1: bent more sharply than its own shape bends at rest (which the car's panels carry
// in the second texture coordinate), so a wheel arch's lip or a rounded shoulder never reads as a crease. The paint
// crazes on a fold whether or not anything scraped it there.
float Crease(vec3 normal) {
    float fold = Bend(normal) - kRestBendSlack * v_uv2.x;
    return smoothstep(kCreaseFrom, kCreaseTo, fold);
}

// The paint cracked off a fold down to the primer, in chips that spread as the fold sharpens, and further where the
// blow also scraped it: 0 or 1.
float Chipped(vec2 uv, float crease, float damage) {
    if (crease <= 0.0) return 0.0;
    float spread = crease * mix(kChipUnscraped, 1.0, damage);
    return step(Noise(uv * kChipGrain + _ScratchesOffset.xy * 7.0), spread * 0.8 - 0.1);
}

// Flakes: some cells of the flake grid hold a round flake that glints when the sun's half vector lines up with its
// own tilt. Flakes a pixel or smaller cannot be drawn, only sampled: one in a few pixels would catch a glint and the
// paint would show white specks in the sun that crawl as the car moves. So as the cells shrink on screen their glints
// fade into what they average to over a pixel, a faint sheen as wide as the flakes' tilts around the sun's highlight.
float FlakeGlint(vec3 normal, vec3 h) {
    vec2 grid = v_uv * _ShininessScale;
    float cellPixels = 1.0 / max(max(length(dFdx(grid)), length(dFdy(grid))), 1e-6);
    float drawn = smoothstep(kFlakeFadeFrom, kFlakeFadeTo, cellPixels);
    float sheen = kFlakeAverage * pow(max(dot(normal, h), 0.0), kFlakeSheenPower);
    if (drawn <= 0.0) return sheen;
    vec2 cell = floor(grid);
    vec3 flakeTilt = normalize(vec3(Hash(cell) - 0.5, Hash(cell + 17.0) - 0.5, 2.5));
    vec3 flakeNormal = PerturbNormal(normal, v_tangent, flakeTilt);
    vec2 centre = 0.5 + (vec2(Hash(cell + 5.0), Hash(cell + 11.0)) - 0.5) * (1.0 - 2.0 * kFlakeRadius);
    float fromCentre = length(fract(grid) - centre);
    float edge = 1.0 / cellPixels;
    float disc = 1.0 - smoothstep(kFlakeRadius - edge, kFlakeRadius + edge, fromCentre);
    float present = step(Hash(cell + 29.0), kFlakeShare);
    float flake = pow(max(dot(flakeNormal, h), 0.0), kFlakeSharpness) * disc * present;
    return mix(sheen, flake, drawn);
}

// Widens a GGX roughness (squared, as the lobe takes it) by how much the normal turns across the pixel, so that a
// mirror-smooth coat over a bent or dented panel shows a highlight spread over the pixel instead of single white
// pixels that flicker: the highlight of a curve smaller than a pixel is the average over it.
float AntiAliasedAlpha(float alpha, vec3 normal) {
    vec3 dx = dFdx(normal), dy = dFdy(normal);
    float variance = kNormalSpread * (dot(dx, dx) + dot(dy, dy));
    return sqrt(alpha * alpha + min(2.0 * variance, kMostWidening));
}

void main() {
    vec3 geometric = normalize(v_normal);
    if (!gl_FrontFacing) {
        // The inside of the shell, seen through the windows: dark cabin trim, lit only by the sky.
        vec3 inward = -geometric;
        o_colour = Present(ApplyFog(kInteriorTrim * (AmbientLight(inward) + 0.3), v_world), 1.0);
        return;
    }
    vec3 mapped = texture(_NormalMap, v_uv).xyz * 2.0 - 1.0;
    vec3 normal = PerturbNormal(geometric, v_tangent, mapped);
    vec3 toEye = normalize(u_cameraPosition - v_world);
    float nv = max(dot(normal, toEye), 0.0);
    float shadow = SunShadow(v_world, geometric);

    // Base coat: paint colour turning towards the pearl colour at grazing angles, with the decal painted on.
    vec3 base = _Color.rgb * v_colour.rgb;
    base = mix(base, _PearlescentColor.rgb, _PearlescentColor.a * pow(1.0 - nv, 2.0));
    vec4 decal = texture(_Decal, v_uv);
    float decalAmount = decal.a * (1.0 - _DecalTransparency);
    base = mix(base, decal.rgb, decalAmount);
    float coat = _RefVisibility * mix(1.0, _DecalReflection, decalAmount);

    vec3 h = normalize(u_sunDirection + toEye);
    float glint = FlakeGlint(normal, h) * _ShininessIntensity * _Metal;

    float damage = Damage(v_uv);
    float crease = Crease(geometric);
    float chipped = Chipped(v_uv, crease, damage);
    float scratch = Scratches(v_uv, damage) * (1.0 - chipped);
    float dirt = clamp(texture(_DirtMask, v_uv).r * _Dirt * (1.0 - _DirtTransparency), 0.0, 1.0);

    Surface s;
    s.albedo = mix(base * mix(1.0, kCreaseDarkening, crease), kBareMetal, scratch);
    s.metallic = mix(_Metal * 0.6 * (1.0 - crease), 1.0, scratch);
    s.roughness = mix(clamp(1.0 - _Glossiness, 0.05, 1.0), 0.45, max(scratch, crease));
    // Primer is matt and takes no metal flake.
    s.albedo = mix(s.albedo, kPrimer, chipped);
    s.metallic *= 1.0 - chipped;
    s.roughness = mix(s.roughness, 0.85, chipped);
    glint *= (1.0 - crease) * (1.0 - chipped);
    s.normal = normal;
    s.occlusion = 1.0;
    // Wet paint darkens a little; dirt is matt and covers everything.
    s.albedo *= mix(1.0, 0.8, _Wet);
    s.albedo = mix(s.albedo, kDirtColour, dirt);
    s.metallic *= 1.0 - dirt;
    s.roughness = mix(s.roughness, 0.95, dirt);
    // Heat chars the paint in blotches that spread as the burn goes on, to a matt soot that takes the clear coat.
    float burn = clamp(_BurnAmount, 0.0, 1.0);
    float blotch = 0.5 + 0.5 * sin(v_uv.x * 47.0 + 2.0 * sin(v_uv.y * 31.0)) * sin(v_uv.y * 41.0 + 2.0 * sin(v_uv.x * 27.0));
    float charred = clamp(burn * 1.6 - blotch * 0.6, 0.0, 1.0);
    s.albedo = mix(s.albedo, kSootColour, charred);
    s.metallic *= 1.0 - charred;
    s.roughness = mix(s.roughness, 0.9, charred);
    s.roughness = sqrt(AntiAliasedAlpha(s.roughness * s.roughness, normal));
    vec3 colour = Shade(s, v_world, toEye, shadow) + u_sunColour * glint * shadow * (1.0 - dirt) * (1.0 - charred);
    colour += kEmberColour * smoothstep(0.6, 1.0, burn) * step(0.82, blotch);

    // Clear coat: a second, mirror-smooth layer with its own Fresnel reflection of sky and sun.
    // A fold crazes the clear coat, and where the paint has chipped off there is none.
    float coatStrength = coat * (1.0 - scratch) * (1.0 - crease) * (1.0 - chipped) * (1.0 - dirt) * (1.0 - charred) *
                         (1.0 + 0.5 * _Wet);
    float coatFresnel = 0.04 + 0.96 * pow(1.0 - nv, 5.0);
    vec3 reflected = Environment(reflect(-toEye, geometric), kClearCoatRoughness);
    float nl = max(dot(geometric, u_sunDirection), 0.0);
    float a = AntiAliasedAlpha(kClearCoatRoughness * kClearCoatRoughness * 4.0, geometric);
    float nh = max(dot(geometric, h), 0.0);
    vec3 coatSun = u_sunColour * DistributionGgx(nh, a) * VisibilitySmith(max(nv, 1e-4), nl, a) * nl * shadow;
    float layer = clamp(coatFresnel * coatStrength, 0.0, 1.0);
    colour = colour * (1.0 - layer) + (reflected * mix(0.55, 1.0, shadow) + coatSun) * layer;
    o_colour = Present(ApplyFog(colour, v_world), 1.0);
}
