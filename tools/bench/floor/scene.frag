#version 400 core
// The frame floor's scene program: one constant colour.
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.5, 1.0); }
