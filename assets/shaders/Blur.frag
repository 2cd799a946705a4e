// Blinded: the picture smeared over `radius` pixels (two rings of taps round each pixel, weighted toward
// the middle), and washed a little toward smoke grey.
uniform float radius;  // pixels
uniform float amount;  // 0: the picture as it is; 1: all blurred

const float kTau = 6.2831853;

void main() {
    vec3 sharp = texture(uSource, vUv).rgb;
    vec3 sum = sharp * 2.0;
    float weight = 2.0;
    for (int ring = 1; ring <= 2; ++ring) {
        float d = radius * float(ring) * 0.5;
        float w = 1.5 / float(ring);
        for (int i = 0; i < 8; ++i) {
            float a = kTau * (float(i) + 0.5 * float(ring)) / 8.0;
            sum += texture(uSource, vUv + vec2(cos(a), sin(a)) * d * uTexelSize).rgb * w;
            weight += w;
        }
    }
    vec3 blurred = mix(sum / weight, vec3(0.62, 0.63, 0.62), 0.18);
    fragColor = vec4(mix(sharp, blurred, clamp(amount, 0.0, 1.0)), 1.0);
}
