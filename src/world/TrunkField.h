#pragma once

class ShaderProgram;

// 80 static trunks on a 9 x 9 grid of spacing 2 around the origin; the cell where the animated
// trunk stands (kAnimatedTrunkPosition) is left free. The model is in the registry slot trunkModel.
class TrunkField {
public:
    TrunkField();
    void draw(const ShaderProgram& shader) const;
};
