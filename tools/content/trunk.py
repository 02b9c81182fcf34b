"""Tree trunks: the shape shared by the static trunk and the animated one, and their bark.

A trunk is a slightly tapering, slightly irregular cylinder with three root flares at its foot
and a sawn-off top. Its foot sinks BASE_DEPTH below y = 0, so it never floats above the
Earth's flat top. Texture layout (one image per trunk): the bark fills u in [0, BARK_WIDTH),
wrapping once around the trunk with the seam at the back (-Z) and the front (+Z) at
u = BARK_WIDTH / 2; the end grain of the top is a disc in the corner u in [BARK_WIDTH, 1],
v in [0, 1 - BARK_WIDTH]."""

import math

from meshkit import TriMesh, revolve
from noise import value_noise

SEGMENTS = 9  # three roots, three sides each
BASE_DEPTH = 0.1
HEIGHT = 2.8
BARK_WIDTH = 0.75
GRAIN_CENTRE = (0.875, 0.125)
GRAIN_RADIUS = 0.115


def _radius_at(height):
    """Radius of the bare trunk: a flared foot, then a gentle taper."""
    flare = 0.11 * math.exp(-max(height, 0.0) / 0.25)
    return 0.31 - 0.035 * height / HEIGHT + flare


def _radius_scale(heights):
    def scale(ring, angle):
        h = heights[ring]
        roots = 0.35 * max(0.0, math.cos(3.0 * angle + 0.4)) ** 3 * math.exp(-max(h, 0.0) / 0.3)
        lumps = 0.06 * (value_noise(angle * 3.0 / math.pi, h * 2.0, 17, period_x=6) - 0.5)
        return 1.0 + roots + lumps
    return scale


def bark_v(height):
    return (height + BASE_DEPTH) / (HEIGHT + BASE_DEPTH)


def build(ring_heights):
    """A trunk with side rings at the given heights, from -BASE_DEPTH up to HEIGHT, capped
    with end grain. The cap has its own positions, so the edge between bark and cut stays hard."""
    heights = list(ring_heights)
    mesh = revolve([(_radius_at(h), h) for h in heights], SEGMENTS,
                   lambda ring, seg, p: (BARK_WIDTH * seg / SEGMENTS, bark_v(heights[ring])),
                   radius_scale=_radius_scale(heights), start_angle=math.pi)

    rim = [p for p in mesh.positions if p[1] == heights[-1]]
    rim_radius = max(math.hypot(p[0], p[2]) for p in rim)
    cap = TriMesh()
    centre = cap.add_position((0.0, heights[-1], 0.0))
    ring = [cap.add_position(p) for p in rim]

    def grain_uv(p):
        return (GRAIN_CENTRE[0] + GRAIN_RADIUS * p[0] / rim_radius,
                GRAIN_CENTRE[1] - GRAIN_RADIUS * p[2] / rim_radius)

    for a, b in zip(ring, ring[1:] + ring[:1]):
        cap.add_triangle([centre, a, b], [grain_uv(cap.positions[j]) for j in (centre, a, b)])
    mesh.append(cap)
    return mesh
