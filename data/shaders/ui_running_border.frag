// Running border: stripes that run round the edge of a UI rectangle, each a comet that fades from its head to its
// tail, in one colour, a two-colour gradient or a gradient texture, under an overall opacity.
// property _BorderColor colour 1 0 0 1        stripe colour
// property _BorderWidth float 0.05            thickness, a share of the rectangle's shorter side
// property _Speed float 2                     quarter laps of a stripe's period a second
// property _GradientLength float 0.5          length of a stripe, a share of the stretch between two stripes
// property _BorderOpacity float 1             overall opacity 0..1
// property _StripeCount float 1               stripes round the rectangle
// property _OppositeDirection float 0         1 runs clockwise
// property _UseVertexSpace float 1            1 measures the lap in pixels, 0 gives every side an equal share
// property _SmoothTransitions float 1         1 softens a stripe's head and the border's inner edge
// property _UseGradient float 1               1 blends the start colour at the head to the end colour at the tail
// property _GradientStart colour 1 1 1 1      head colour
// property _GradientEnd colour 1 1 1 0        tail colour
// property _UseGradientTexture float 0        1 takes the head-to-tail colours from the gradient texture
// property _GradientTexture texture           head (left) to tail (right)
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
uniform vec2 u_rectSize;
uniform float u_time;
uniform vec4 _BorderColor;
uniform float _BorderWidth;
uniform float _Speed;
uniform float _GradientLength;
uniform float _BorderOpacity;
uniform float _StripeCount;
uniform float _OppositeDirection;
uniform float _UseVertexSpace;
uniform float _SmoothTransitions;
uniform float _UseGradient;
uniform vec4 _GradientStart;
uniform vec4 _GradientEnd;
uniform float _UseGradientTexture;
uniform sampler2D _GradientTexture;

vec3 LinearToSrgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
    vec2 size = max(u_rectSize, vec2(1.0));
    vec2 p = clamp(v_uv, 0.0, 1.0) * size;
    float width = max(_BorderWidth * min(size.x, size.y), 1.0);
    float bottom = p.y, right = size.x - p.x, top = size.y - p.y, left = p.x;
    float edge = min(min(bottom, top), min(left, right));
    bool soft = _SmoothTransitions > 0.5;
    float inBorder = soft ? 1.0 - smoothstep(width - 1.5, width, edge) : step(edge, width);
    if (inBorder <= 0.0) discard;

    // Where on the lap this point lies, counter-clockwise from the bottom-left corner, along its nearest side.
    vec2 side = _UseVertexSpace > 0.5 ? size : vec2(1.0);
    vec2 q = _UseVertexSpace > 0.5 ? p : p / size;
    float lap;
    if (edge == bottom)
        lap = q.x;
    else if (edge == right)
        lap = side.x + q.y;
    else if (edge == top)
        lap = side.x + side.y + (side.x - q.x);
    else
        lap = 2.0 * side.x + side.y + (side.y - q.y);
    float t = lap / (2.0 * (side.x + side.y));

    float direction = _OppositeDirection > 0.5 ? -1.0 : 1.0;
    float count = max(_StripeCount, 1.0);
    float phase = fract(direction * t * count - u_time * _Speed * 0.25);
    float span = clamp(_GradientLength, 0.01, 1.0);
    // 0 at a stripe's head, 1 at its tail, beyond 1 between stripes.
    float along = 1.0 - phase / span;
    if (along < 0.0 || along > 1.0) discard;
    float stripe = soft ? smoothstep(0.0, 0.06, along) : 1.0;

    vec4 colour = _BorderColor;
    if (_UseGradientTexture > 0.5)
        colour *= texture(_GradientTexture, vec2(along, 0.5));
    else if (_UseGradient > 0.5)
        colour *= mix(_GradientStart, _GradientEnd, along);
    colour.a *= stripe * inBorder * clamp(_BorderOpacity, 0.0, 1.0) * v_colour.a;
    o_colour = vec4(LinearToSrgb(clamp(colour.rgb, 0.0, 1.0)), colour.a);
}
