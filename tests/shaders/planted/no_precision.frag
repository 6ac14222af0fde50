#version 300 es
// The copy pass with the prelude's precision lines left out: GLSL ES 3.00
// fragment shaders have no default precision for floats, so this must fail.
#define FRAGMENT 1
in vec2 v_Uv;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    o_Color = texture(_MainTex, v_Uv);
}
