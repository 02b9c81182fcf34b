#version 400 core
// The composite: the cel-shaded colour image with dark outlines wherever the normal image
// changes abruptly (silhouettes against the background or against farther surfaces, and
// creases). Edges come from the normals only, never from the colours, so textures do not
// turn into a web of lines.

uniform sampler2D celTexture;
uniform sampler2D normalTexture;

in vec2 texCoord;
flat in ivec2 texelSteps[9];
flat in float weights[9];

out vec4 fragColor;

const vec3 kInkColor = vec3(0.07, 0.05, 0.09);
// Strength of the kernel's response (length of the weighted sum of normal colours) at which
// a line begins and where it is fully inked; the soft ramp anti-aliases the lines.
const float kEdgeStart = 0.35;
const float kEdgeFull = 1.1;

void main() {
    // Whole texels only: a filtered read costs a software rasterizer several times a fetch.
    ivec2 size = textureSize(normalTexture, 0);
    ivec2 here = ivec2(texCoord * vec2(size));
    ivec2 last = size - 1;
    vec3 response = vec3(0.0);
    for (int i = 0; i < 9; ++i) {
        // Held inside the image: the images repeat at their borders, and a read wrapped to the
        // far border would draw a line along the window's edge.
        ivec2 at = clamp(here + texelSteps[i], ivec2(0), last);
        response += weights[i] * texelFetch(normalTexture, at, 0).rgb;
    }
    float edge = smoothstep(kEdgeStart, kEdgeFull, length(response));
    vec3 color = texelFetch(celTexture, clamp(here, ivec2(0), last), 0).rgb;
    fragColor = vec4(mix(color, kInkColor, edge), 1.0);
}
