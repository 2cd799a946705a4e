// The city as a clay model: each colour in a few soft bands, leaning toward the material's colour.
uniform float strength;  // 0: the picture unchanged; 1: the full look
uniform float levels;    // bands per colour channel, 2 or more
uniform float tint;      // 0-1: how far the colours lean to the material's colour

// Bands with their edges eased over a fifth of a band, so the steps read as moulded, not cut.
vec3 posterise(vec3 c, float steps) {
    vec3 f = c * steps;
    vec3 band = floor(f);
    return (band + smoothstep(0.4, 0.6, f - band)) / steps;
}

void main() {
    vec3 c = texture(uSource, vUv).rgb;
    vec3 clay = posterise(c, max(levels, 2.0) - 1.0);
    // The tint keeps each band's brightness: a grey of the same lightness, coloured.
    const vec3 luma = vec3(0.299, 0.587, 0.114);
    vec3 tinted = dot(clay, luma) * uColor.rgb / max(dot(uColor.rgb, luma), 0.001);
    clay = mix(clay, tinted, clamp(tint, 0.0, 1.0));
    fragColor = vec4(mix(c, clay, clamp(strength, 0.0, 1.0)), 1.0);
}
