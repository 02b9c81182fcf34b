#pragma once

class ShaderProgram;

// The planet, drawn once as authored at the origin; its model is in the registry slot earthModel.
class Earth {
public:
    Earth();
    void draw(const ShaderProgram& shader) const;
};
