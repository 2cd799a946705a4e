// The clay look of the Clay_Shader component: the picture pressed into a sheet of kneaded clay. Its
// brightness falls in soft bands with the hues kept, the backdrop tile's relief and colour show through,
// and a slow wobble (the distortion) makes it look worked by hand.
uniform float _TimeX;        // the effect's clock, seconds (wraps at 100)
uniform float _Distortion;   // 0: still; 1: a wobble of about half a percent of the picture
uniform float _DotSize;      // how big one press of the backdrop is: 1 is a third of the screen's height
uniform float _BackGroundX;  // the backdrop tile's lower left corner in the sheet, 0.25 steps
uniform float _BackGroundY;
uniform float _Inverse;      // 1: the colours inverted
uniform sampler2D _MainTex2; // the backdrop sheet (textures/ClayShader.png), 4 x 4 tiles

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kTile = 0.25;

float bands(float x, float steps) {
    float f = x * steps;
    float band = floor(f);
    return (band + smoothstep(0.35, 0.65, f - band)) / steps;
}

void main() {
    float t = _TimeX;
    vec2 wobble = vec2(sin(vUv.y * 40.0 + t * 2.0), cos(vUv.x * 35.0 + t * 1.7));
    vec3 c = texture(uSource, clamp(vUv + _Distortion * 0.005 * wobble, 0.0, 1.0)).rgb;
    // The tile repeated over the screen, kept half a texel inside its own square of the sheet.
    float aspect = uTexelSize.y / uTexelSize.x;
    vec2 repeat = vec2(aspect, 1.0) * (3.0 / max(_DotSize, 0.05));
    vec2 inTile = clamp(fract(vUv * repeat) * kTile, vec2(0.001), vec2(kTile - 0.001));
    vec3 clay = texture(_MainTex2, vec2(_BackGroundX, _BackGroundY) + inTile).rgb;
    float clayLight = max(dot(clay, kLuma), 0.001);
    float light = dot(c, kLuma);
    vec3 moulded = c * (bands(light, 5.0) / max(light, 0.001));
    // A fifth of the clay's own colour, and a little of its relief around its mean lightness.
    moulded = mix(moulded, moulded * clay / clayLight, 0.2) * mix(1.0, clayLight / 0.6, 0.22);
    moulded = clamp(moulded, 0.0, 1.0);
    if (_Inverse > 0.5) moulded = vec3(1.0) - moulded;
    fragColor = vec4(moulded, 1.0);
}
