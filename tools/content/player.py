"""The player: a small beetle built facing +Z with its feet at y = 0, about 0.8 units across.

From behind and above, where the camera sees it, it shows a coral-red shell with cream spots
and a dark seam, a navy head, and two antennae with yellow tips; six dark legs stand on the
ground. Texture layout: the shell is projected from above onto u in [0, 0.5); the rest of the
image holds flat colour swatches that the other parts take a single coordinate from."""

import math

from meshkit import TriMesh, cross, normalize, revolve
from pngfile import Image
from textures import mix, smoothstep

SCALE = 1.15  # the parts below are laid out for a beetle 0.7 across
SHELL_CENTRE = (0.0, 0.23, -0.03)
SHELL_RADII = (0.23, 0.16, 0.29)

SWATCHES = {  # name: (column, row) of a 32 x 32 cell in the right half of the 128 x 128 image
    "navy": (0, 0), "white": (1, 0), "black": (0, 1), "yellow": (1, 1), "leg": (0, 2), "belly": (1, 2),
}
COLOURS = {
    "navy": (0.13, 0.15, 0.36), "white": (0.98, 0.97, 0.93), "black": (0.05, 0.05, 0.07),
    "yellow": (1.00, 0.84, 0.16), "leg": (0.16, 0.14, 0.20), "belly": (0.55, 0.12, 0.10),
}
SHELL_RED = (0.93, 0.24, 0.16)
SPOT = (0.99, 0.93, 0.74)
# Cream spots on the red: x (mirrored), z and radius.
SPOTS = [(0.10, -0.16, 0.045), (0.12, 0.01, 0.04), (0.05, -0.26, 0.03), (0.16, -0.09, 0.025)]
SPOT_EDGE = 0.006  # a spot fades out from r - SPOT_EDGE to r + SPOT_EDGE
SEAM_EDGES = (0.006, 0.014)  # the dark seam down the middle fades out between these |x|
COLLAR_Z = 0.17  # in front of this z the shell is navy, the head's colour
COLLAR_DOTS = (0.12, 0.21, 0.035)  # x (mirrored), z and radius of the two white dots on the navy


def swatch_uv(name):
    col, row = SWATCHES[name]
    return 0.5 + (col + 0.5) * 0.25, (row + 0.5) * 0.25


def _shell_uv(position):
    x = (position[0] - SHELL_CENTRE[0]) / SHELL_RADII[0]
    z = (position[2] - SHELL_CENTRE[2]) / SHELL_RADII[2]
    return 0.25 + 0.24 * x, 0.5 + 0.49 * z


def _sphere_profile(rings):
    # exact zeros at the ends make true poles, not rings of coincident points
    return [(0.0 if i in (0, rings) else math.sin(math.pi * i / rings), -math.cos(math.pi * i / rings))
            for i in range(rings + 1)]


def _ellipsoid(centre, radii, uv_of, segments=16, rings=10):
    unit = revolve(_sphere_profile(rings), segments, lambda ring, seg, p: (0.0, 0.0))
    mesh = TriMesh()
    for p in unit.positions:
        mesh.add_position(tuple(centre[i] + radii[i] * p[i] for i in range(3)))
    for tri in unit.triangles:
        mesh.add_triangle([p for p, _ in tri], [uv_of(mesh.positions[p]) for p, _ in tri])
    return mesh


def _tube(start, end, radius, uv, segments=6):
    """A capsule from start to end: a cylinder with rounded ends."""
    axis = tuple(e - s for s, e in zip(start, end))
    length = math.sqrt(sum(c * c for c in axis))
    d = normalize(axis)
    e1 = normalize(cross(d, (0.0, 0.0, 1.0) if abs(d[2]) < 0.9 else (1.0, 0.0, 0.0)))
    e3 = cross(e1, d)
    k = math.sqrt(0.5)
    profile = [(0.0, -radius), (k * radius, -k * radius), (radius, 0.0), (radius, length),
               (k * radius, length + k * radius), (0.0, length + radius)]
    local = revolve(profile, segments, lambda ring, seg, p: uv)
    mesh = TriMesh()
    # (x, y, z) -> start + x e1 + y d + z e3 keeps the orientation: e1 x d = e3.
    mesh.append(local, lambda p: tuple(start[i] + p[0] * e1[i] + p[1] * d[i] + p[2] * e3[i]
                                       for i in range(3)))
    return mesh


def build():
    mesh = TriMesh()
    mesh.append(_ellipsoid(SHELL_CENTRE, SHELL_RADII, _shell_uv))
    mesh.append(_ellipsoid((0.0, 0.21, 0.27), (0.12, 0.11, 0.11), lambda p: swatch_uv("navy"), 12, 8))
    for side in (-1.0, 1.0):
        mesh.append(_ellipsoid((side * 0.065, 0.27, 0.35), (0.05, 0.05, 0.05),
                               lambda p: swatch_uv("white"), 10, 6))
        mesh.append(_ellipsoid((side * 0.07, 0.28, 0.395), (0.026, 0.026, 0.02),
                               lambda p: swatch_uv("black"), 8, 5))
        mesh.append(_tube((side * 0.04, 0.30, 0.30), (side * 0.13, 0.50, 0.40), 0.014, swatch_uv("leg"), 5))
        mesh.append(_ellipsoid((side * 0.135, 0.51, 0.405), (0.035, 0.035, 0.035),
                               lambda p: swatch_uv("yellow"), 8, 5))
        for z, spread in ((0.13, 0.10), (-0.03, 0.0), (-0.19, -0.10)):
            hip = (side * 0.15, 0.17, z)
            knee = (side * 0.27, 0.20, z + 0.5 * spread)
            foot = (side * 0.31, 0.025, z + spread)
            mesh.append(_tube(hip, knee, 0.028, swatch_uv("leg")))
            mesh.append(_tube(knee, foot, 0.025, swatch_uv("leg")))
    mesh.positions = [tuple(SCALE * c for c in p) for p in mesh.positions]
    return mesh


def shell_colour(x, z):
    """Shell pattern at shell coordinates (x, z) in model units, seen from above."""
    if z > COLLAR_Z:
        colour = COLOURS["navy"]
        dot_x, dot_z, dot_r = COLLAR_DOTS
        for side in (-1.0, 1.0):
            if math.hypot(x - side * dot_x, z - dot_z) < dot_r:
                colour = COLOURS["white"]
        return colour
    colour = SHELL_RED
    for sx, sz, r in SPOTS:
        for side in (-1.0, 1.0):
            d = math.hypot(x - side * sx, z - sz)
            colour = mix(colour, SPOT, 1.0 - smoothstep(r - SPOT_EDGE, r + SPOT_EDGE, d))
    seam = 1.0 - smoothstep(SEAM_EDGES[0], SEAM_EDGES[1], abs(x))
    return mix(colour, COLOURS["black"], seam)


def image():
    def texel(u, v):
        if u < 0.5:
            x = (u - 0.25) / 0.24 * SHELL_RADII[0] + SHELL_CENTRE[0]
            z = (v - 0.5) / 0.49 * SHELL_RADII[2] + SHELL_CENTRE[2]
            return shell_colour(x, z)
        col = min(int((u - 0.5) / 0.25), 1)
        row = min(int(v / 0.25), 3)
        for name, cell in SWATCHES.items():
            if cell == (col, row):
                return COLOURS[name]
        return COLOURS["belly"]

    out = Image(128, 128, 3)
    out.fill(texel)
    return out
