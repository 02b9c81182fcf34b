#version 400 core
// The frame floor's scene program: position only, no skinning, nothing passed on.
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
void main() { gl_Position = projection * view * model * vec4(position, 1.0); }
