"""Triangle meshes as the content files store them: positions shared between the triangles
that meet there (so normals are smooth across them), texture coordinates per corner."""

import math


def fmt(x):
    """Fixed five decimals, and never a negative zero: the files must not depend on rounding
    noise around 0."""
    s = "%.5f" % x
    return "0.00000" if s == "-0.00000" else s


def normalize(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / length, v[1] / length, v[2] / length)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class TriMesh:
    def __init__(self):
        self.positions = []
        self.uvs = []
        self._uv_index = {}
        self.triangles = []  # three corners, each (position index, uv index)

    def add_position(self, p):
        self.positions.append(tuple(float(c) for c in p))
        return len(self.positions) - 1

    def add_uv(self, uv):
        key = (round(uv[0], 6), round(uv[1], 6))
        if key not in self._uv_index:
            self._uv_index[key] = len(self.uvs)
            self.uvs.append(key)
        return self._uv_index[key]

    def add_triangle(self, positions, uvs):
        """positions: three position indices, counter-clockwise seen from outside."""
        self.triangles.append(tuple((p, self.add_uv(uv)) for p, uv in zip(positions, uvs)))

    def append(self, other, transform=lambda p: p):
        """Adds a copy of other, its positions mapped through transform (which must keep the
        orientation, so that windings stay outward)."""
        base = len(self.positions)
        for p in other.positions:
            self.add_position(transform(p))
        for tri in other.triangles:
            self.add_triangle([base + p for p, _ in tri], [other.uvs[t] for _, t in tri])

    def face_normal(self, tri):
        a, b, c = (self.positions[p] for p, _ in tri)
        return cross(sub(b, a), sub(c, a))

    def normals(self):
        """Per position: the sum of the area-weighted normals of the triangles that share it."""
        sums = [(0.0, 0.0, 0.0)] * len(self.positions)
        for tri in self.triangles:
            n = self.face_normal(tri)
            for p, _ in tri:
                s = sums[p]
                sums[p] = (s[0] + n[0], s[1] + n[1], s[2] + n[2])
        return [normalize(s) for s in sums]

    def check_outward(self, name):
        """Every triangle must face the way its corners' normals do; with back-face culling on, a
        reversed triangle would vanish from the game."""
        normals = self.normals()
        for tri in self.triangles:
            n = self.face_normal(tri)
            if dot(n, n) == 0.0:
                raise ValueError("%s: degenerate triangle %r" % (name, tri))
            for p, _ in tri:
                if dot(n, normals[p]) <= 0.0:
                    raise ValueError("%s: triangle %r faces inwards" % (name, tri))

    def bounds(self):
        return ([min(p[i] for p in self.positions) for i in range(3)],
                [max(p[i] for p in self.positions) for i in range(3)])


def revolve(profile, segments, uv_of, radius_scale=lambda ring, angle: 1.0, fix_uvs=lambda uvs: uvs,
            start_angle=0.0):
    """A surface of revolution about the Y axis.

    profile: (radius, height) pairs from the bottom up; radius 0 makes a pole.
    uv_of(ring, segment, position): the texture coordinate of a grid vertex; segment runs from
    0 to segments inclusive, so the seam can take u = 0 on one side and u = 1 on the other.
    radius_scale(ring, angle): an organic perturbation of the radius.
    fix_uvs: may rewrite one triangle's three coordinates (the Earth's date-line seam).
    Angle 0 points to +Z and grows towards +X; segment 0 (the seam) lies at start_angle."""
    mesh = TriMesh()
    grid = []
    for ring, (radius, height) in enumerate(profile):
        if radius == 0.0:
            index = mesh.add_position((0.0, height, 0.0))
            grid.append([index] * (segments + 1))
            continue
        row = []
        for seg in range(segments):
            angle = start_angle + 2.0 * math.pi * seg / segments
            r = radius * radius_scale(ring, angle)
            row.append(mesh.add_position((r * math.sin(angle), height, r * math.cos(angle))))
        row.append(row[0])
        grid.append(row)

    def corner(ring, seg):
        p = grid[ring][seg]
        return p, uv_of(ring, seg, mesh.positions[p])

    for ring in range(len(profile) - 1):
        for seg in range(segments):
            bl, br = corner(ring, seg), corner(ring, seg + 1)
            tl, tr = corner(ring + 1, seg), corner(ring + 1, seg + 1)
            for tri in ((bl, br, tr), (bl, tr, tl)):
                if len({c[0] for c in tri}) == 3:
                    mesh.add_triangle([c[0] for c in tri], fix_uvs([c[1] for c in tri]))
    return mesh
