// A fish's shadow: its picture's outline in translucent black.
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = vec4(0.0, 0.0, 0.0, c.a * 0.35) * v_fragmentColor.a;
}
