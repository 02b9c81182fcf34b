#pragma once

// The work of building a World that no implementation can skip, done with the dependencies
// alone: Assimp imports of the four model files with the loader's flags and the animation's
// second import, stb decodes of every texture the materials name, the same vertex, index and
// pixel bytes uploaded to GL (mipmaps included), and the six shader files compiled and linked.
// Everything it creates is deleted again before it returns.
void buildWorldFloor();
