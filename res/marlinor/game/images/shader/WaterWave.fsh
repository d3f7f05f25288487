// A moving water surface: the picture is shifted by a normal map that scrolls
// with time, strongest near the centre of the field.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_normalMap;
uniform vec2 vCenterPos;
uniform vec2 vContentSize;
void main() {
    vec2 uv = v_texCoord;
    vec2 flow = vec2(CC_Time.x * 0.02, CC_Time.x * 0.013);
    vec3 n = texture2D(u_normalMap, uv * 2.0 + flow).xyz * 2.0 - 1.0;
    vec2 p = uv * vContentSize - vCenterPos;
    float fade = 1.0 - clamp(length(p) / length(vContentSize), 0.0, 1.0);
    vec4 base = texture2D(CC_Texture0, uv + n.xy * 0.01 * fade);
    gl_FragColor = vec4(base.rgb, base.a * 0.35);
}
