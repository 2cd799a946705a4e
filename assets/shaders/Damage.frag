// Hurt: the screen's edges washed toward the material's colour (a deep red), the centre left clear.
uniform float intensity;  // 0: nothing; 1: the edges all red
uniform float vignette;   // how far in from the edges the red reaches, 0-1 of the way to the centre

void main() {
    vec3 c = texture(uSource, vUv).rgb;
    // 0 at the centre, 1 at the corners.
    vec2 p = (vUv - 0.5) * 2.0;
    float r = length(p * vec2(1.0, 0.85)) / 1.31;
    float edge = smoothstep(1.0 - clamp(vignette, 0.01, 1.0), 1.0, r);
    fragColor = vec4(mix(c, uColor.rgb, clamp(intensity, 0.0, 1.0) * edge), 1.0);
}
