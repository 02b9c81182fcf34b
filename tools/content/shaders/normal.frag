#version 400 core
// The surface normal in world space as a colour: each axis from [-1, 1] to [0, 1]. No real
// normal maps to the white background, so silhouettes stand out as well as creases.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

out vec4 fragColor;

void main() {
    fragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 1.0);
}
