// The default program: the texel (premultiplied) times the vertex colour.
#ifdef GL_ES
precision mediump float;
#endif

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;

void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
