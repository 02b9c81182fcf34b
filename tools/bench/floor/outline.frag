#version 400 core
// The frame floor's composite: one read of the colour image per pixel.
uniform sampler2D celTexture;
in vec2 texCoord;
out vec4 fragColor;
void main() { fragColor = texture(celTexture, texCoord); }
