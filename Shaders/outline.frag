#version 400 core
// The composite: the cel-shaded colour image with dark outlines wherever the normal image
// changes abruptly (silhouettes against the background or against farther surfaces, and
// creases). Edges come from the normals only, never from the colours, so textures do not
// turn into a web of lines.

uniform int edge_kernel[9];
uniform vec2 offsets[9];
uniform sampler2D celTexture;
uniform sampler2D normalTexture;

in vec2 texCoord;

out vec4 fragColor;

const vec3 kInkColor = vec3(0.07, 0.05, 0.09);
// Strength of the kernel's response (length of the weighted sum of normal colours) at which
// a line begins and where it is fully inked; the soft ramp anti-aliases the lines.
const float kEdgeStart = 0.35;
const float kEdgeFull = 1.1;

void main() {
    // Whole texels only: a filtered read costs a software rasterizer several times a fetch. Each
    // offset is taken to the nearest whole texel, so the kernel reads the eight neighbours.
    vec2 size = vec2(textureSize(normalTexture, 0));
    ivec2 last = ivec2(size) - 1;
    ivec2 here = ivec2(texCoord * size);
    vec3 response = vec3(0.0);
    for (int i = 0; i < 9; ++i) {
        // Held inside the image: the images repeat at their borders, and a read wrapped to the far
        // border would draw a line along the window's edge.
        ivec2 at = clamp(here + ivec2(round(offsets[i] * size)), ivec2(0), last);
        response += float(edge_kernel[i]) * texelFetch(normalTexture, at, 0).rgb;
    }
    float edge = smoothstep(kEdgeStart, kEdgeFull, length(response));
    vec3 color = texelFetch(celTexture, clamp(here, ivec2(0), last), 0).rgb;
    fragColor = vec4(mix(color, kInkColor, edge), 1.0);
}
