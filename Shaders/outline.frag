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

// The images repeat at their borders; samples are held inside the image instead, so the far
// border does not draw a line along the window's edge.
vec2 inside(vec2 p) {
    vec2 halfTexel = 0.5 / vec2(textureSize(normalTexture, 0));
    return clamp(p, halfTexel, 1.0 - halfTexel);
}

void main() {
    vec3 response = vec3(0.0);
    for (int i = 0; i < 9; ++i) {
        response += float(edge_kernel[i]) * texture(normalTexture, inside(texCoord + offsets[i])).rgb;
    }
    float edge = smoothstep(kEdgeStart, kEdgeFull, length(response));
    vec3 color = texture(celTexture, inside(texCoord)).rgb;
    fragColor = vec4(mix(color, kInkColor, edge), 1.0);
}
