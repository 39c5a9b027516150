// The drawing board with a palette: the canvas's shape in the colours of the
// display sprite's own picture (a colouring page painted through the strokes).
#ifdef GL_ES
precision mediump float;
#endif

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform sampler2D u_texture1;

void main() {
    vec4 canvas = texture2D(u_texture1, v_texCoord);
    vec4 palette = texture2D(u_texture, v_texCoord);
    vec3 tint = palette.a > 0.0 ? palette.rgb / palette.a : vec3(1.0);
    gl_FragColor = vec4(canvas.rgb * tint, canvas.a) * v_color.a;
}
