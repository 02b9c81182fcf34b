"""Wavefront OBJ and MTL text as the game's importer reads it."""

from meshkit import fmt


def obj_text(mesh, mtl_name, material):
    normals = mesh.normals()
    lines = ["mtllib " + mtl_name, "o " + material]
    lines += ["v %s %s %s" % tuple(fmt(c) for c in p) for p in mesh.positions]
    lines += ["vt %s %s" % tuple(fmt(c) for c in uv) for uv in mesh.uvs]
    lines += ["vn %s %s %s" % tuple(fmt(c) for c in n) for n in normals]
    lines.append("usemtl " + material)
    lines.append("s 1")
    for tri in mesh.triangles:
        lines.append("f " + " ".join("%d/%d/%d" % (p + 1, t + 1, p + 1) for p, t in tri))
    return "\n".join(lines) + "\n"


def mtl_text(material, texture_file):
    """One material whose diffuse map is texture_file (the only slot the game's shaders use).
    The lighting coefficients come from the game, not from here."""
    return "\n".join([
        "newmtl " + material,
        "Ka 1.00000 1.00000 1.00000",
        "Kd 1.00000 1.00000 1.00000",
        "Ks 0.00000 0.00000 0.00000",
        "Ns 10.00000",
        "map_Kd " + texture_file,
    ]) + "\n"
