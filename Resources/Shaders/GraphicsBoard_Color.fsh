// The drawing board in colour mode: what the screen shows is the canvas
// (u_texture1, premultiplied, with its transparency), faded with the sprite.
#ifdef GL_ES
precision mediump float;
#endif

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture1;

void main() {
    gl_FragColor = texture2D(u_texture1, v_texCoord) * v_color.a;
}
