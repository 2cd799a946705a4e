// The picture drained of colour: for a pause, a death, a flashback.
uniform float amount;  // 0: the picture as it is; 1: all grey

void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(mix(c, vec3(grey), clamp(amount, 0.0, 1.0)), 1.0);
}
