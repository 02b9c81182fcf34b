#version 400 core
// The full-screen quad: positions already in normalised device coordinates. The kernel's weights
// and its sample offsets, in whole texels, are the same for every pixel: they are worked out
// here, six times a frame, instead of once per pixel.

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;

uniform int edge_kernel[9];
uniform vec2 offsets[9];
uniform sampler2D normalTexture;

out vec2 texCoord;
flat out ivec2 texelSteps[9];
flat out float weights[9];

void main() {
    texCoord = uv;
    // Each offset taken to the nearest whole texel: the kernel reads the eight neighbours.
    vec2 size = vec2(textureSize(normalTexture, 0));
    for (int i = 0; i < 9; ++i) {
        texelSteps[i] = ivec2(round(offsets[i] * size));
        weights[i] = float(edge_kernel[i]);
    }
    gl_Position = vec4(position, 0.0, 1.0);
}
