// The city as a clay model: the light on each surface in a few soft bands, hues kept, leaning toward the
// material's colour.
uniform float strength;  // 0: the picture unchanged; 1: the full look
uniform float levels;    // bands of brightness, 2 or more
uniform float tint;      // 0-1: how far the colours lean to the material's colour

const vec3 kLuma = vec3(0.299, 0.587, 0.114);

// Bands with their edges eased over a fifth of a band, so the steps read as moulded, not cut.
float bands(float x, float steps) {
    float f = x * steps;
    float band = floor(f);
    return (band + smoothstep(0.4, 0.6, f - band)) / steps;
}

void main() {
    vec3 c = texture(uSource, vUv).rgb;
    // Banding the brightness rather than each channel keeps the hues: a green lawn stays green.
    float light = dot(c, kLuma);
    float banded = bands(light, max(levels, 2.0) - 1.0);
    vec3 clay = min(c * (banded / max(light, 0.001)), vec3(1.0));
    // The tint keeps each band's brightness: a grey of the same lightness, coloured.
    vec3 tinted = banded * uColor.rgb / max(dot(uColor.rgb, kLuma), 0.001);
    clay = mix(clay, tinted, clamp(tint, 0.0, 1.0));
    fragColor = vec4(mix(c, clay, clamp(strength, 0.0, 1.0)), 1.0);
}
