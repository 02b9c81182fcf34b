#version 400 core
// Cel shading: the diffuse texture lit by one directional light, with the light quantised into
// a few flat bands and a soft highlight. The scene's vertex program works the light out per
// vertex; only the banding is done here, per pixel, where a software rasterizer spends most of
// its time. Band edges are smoothed over about one pixel, so they stay clean instead of
// stair-stepped.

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
uniform sampler2D texture_diffuse1;

in vec2 texCoord;
in float lambert;
in float gloss;

out vec4 fragColor;

// Light levels of the three bands, from the shadow side to full light. The shadow band keeps
// some light so the texture still reads there.
const vec3 kBandLevel = vec3(0.35, 0.7, 1.0);
const vec2 kBandEdge = vec2(0.12, 0.55);  // lambert values where one band turns into the next

float band(float lambert) {
    float w = max(fwidth(lambert), 1e-4);
    float level = mix(kBandLevel.x, kBandLevel.y, smoothstep(kBandEdge.x - w, kBandEdge.x + w, lambert));
    return mix(level, kBandLevel.z, smoothstep(kBandEdge.y - w, kBandEdge.y + w, lambert));
}

void main() {
    // The highlight fades in softly: a crisp one would stamp a hard disc of glare onto flat ground.
    float highlight = smoothstep(0.3, 1.0, gloss);
    vec4 texel = texture(texture_diffuse1, texCoord);
    float light = material.coefficients.x + material.coefficients.y * band(lambert);
    vec3 lit = texel.rgb * directionalLight.color * light
             + directionalLight.color * material.coefficients.z * highlight;
    // Texture alpha below 1 marks self-lit texels (the living trunk's embers and eyes): they
    // keep their own colour whatever the light.
    vec3 color = mix(texel.rgb, lit, texel.a);
    fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
