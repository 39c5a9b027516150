// The drawing board as a stencil: the display sprite's own picture, shown only
// where the canvas holds something (a scratch card uncovered by the strokes).
#ifdef GL_ES
precision mediump float;
#endif

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform sampler2D u_texture1;

void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * texture2D(u_texture1, v_texCoord).a;
}
