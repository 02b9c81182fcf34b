#version 400 core
// Shared by animation.vert and normal.vert: both scene images must place every vertex alike,
// or the outlines would not sit on the colour image. The light of the cel shading is worked out
// here, per vertex; the normal program leaves those outputs unread, and the linker drops them.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;
layout(location = 5) in ivec4 boneIds;   // -1 marks an empty slot
layout(location = 6) in vec4 boneWeights;

const int kMaxBones = 100;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform int animated;                        // 1 while a skinned mesh is drawn
uniform mat4 finalBonesMatrices[kMaxBones];

struct DirectionalLight {
    vec3 color;
    vec3 direction;  // the way the light travels; need not be normalised
};

struct Material {
    vec3 coefficients;  // ambient, diffuse, specular
    float alpha;        // shininess
};

uniform DirectionalLight directionalLight;
uniform Material material;
uniform vec3 cameraPosition;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out float lambert;
out float gloss;

// The weighted blend of a vertex's bones. Weights are renormalised over the slots in use, so a
// vertex that lost influences still keeps its size; a vertex without any stays where it is.
// Only the animated trunk's draws walk the slots: a software rasterizer runs both sides of a
// branch, but leaves a loop as soon as no vertex needs another turn.
mat4 skinning() {
    mat4 blend = mat4(0.0);
    float total = 0.0;
    int slots = animated == 1 ? 4 : 0;
    for (int i = 0; i < slots; ++i) {
        int id = boneIds[i];
        if (id < 0 || id >= kMaxBones) continue;
        blend += finalBonesMatrices[id] * boneWeights[i];
        total += boneWeights[i];
    }
    return total > 0.0 ? blend / total : mat4(1.0);
}

void main() {
    mat4 local = skinning();
    mat4 toWorld = model * local;
    vec4 world = toWorld * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Model and bone matrices are rotations and translations, so their upper 3x3 turns normals too.
    worldNormal = mat3(toWorld) * normal;
    texCoord = uv;
    // Lambert term and the highlight's strength (Phong, material.alpha the shininess).
    vec3 n = normalize(worldNormal);
    vec3 toLight = normalize(-directionalLight.direction);
    vec3 toEye = normalize(cameraPosition - worldPosition);
    lambert = max(dot(n, toLight), 0.0);
    gloss = lambert > 0.0 ? pow(max(dot(reflect(-toLight, n), toEye), 0.0), material.alpha) : 0.0;
    gl_Position = projection * view * world;
}
