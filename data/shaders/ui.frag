// Screen UI: texture times linear vertex colour, or a distance-field glyph cut sharply at its edge.
// Uniforms: u_texture, u_distanceField (1 for glyphs), u_softness (edge width in distance units).
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
uniform sampler2D u_texture;
uniform float u_distanceField;
uniform float u_softness;

vec3 LinearToSrgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
    vec4 texel = texture(u_texture, v_uv);
    vec4 colour = v_colour;
    if (u_distanceField > 0.5) {
        float width = max(u_softness, 1e-3);
        colour.a *= smoothstep(0.5 - width, 0.5 + width, texel.a);
    } else {
        colour *= texel;
    }
    o_colour = vec4(LinearToSrgb(clamp(colour.rgb, 0.0, 1.0)), colour.a);
}
