"""The Earth: a little planet whose top is flattened into the disk the game is played on.

A sphere of radius SPHERE_RADIUS, centred CENTRE_DEPTH below the origin, cut by the plane y = 0.
The cut is rounded off with a smooth minimum so the rim reads as the planet's curve, not as a
table edge; the rounding starts beyond FLAT_RADIUS, so every point of the playing grid (|x|,
|z| <= 10, up to 14.2 from the centre) lies exactly at y = 0.

The map is Debian's xplanet Earth image (equirectangular, longitude -180 at the left edge,
north at the top), copied beside the model by the build. Each vertex takes the geographic
point in the direction from the planet's centre, turned so that TOP_LATITUDE / TOP_LONGITUDE
lies at the origin and north points to -Z, the way the player faces at the start."""

import math

from meshkit import cross, revolve, sub

SPHERE_RADIUS = 20.0
CENTRE_DEPTH = 11.5
ROUNDING = 1.2  # width of the smooth minimum, in units of distance from the centre
# The flat top is a disk of DISK_RINGS rings, ring k of them holding 6k points: its triangles are
# nearly equilateral, about 1.5 units across, with no slivers meeting at the centre (a software
# rasterizer pays for every partly covered block of pixels, and thin triangles cover many).
# The rim and the underside revolve the outermost ring's 6 * DISK_RINGS points.
DISK_RINGS = 10
SEGMENTS = 6 * DISK_RINGS
TOP_LATITUDE = 28.0
TOP_LONGITUDE = 14.0
FLAT_RADIUS = math.sqrt((SPHERE_RADIUS - ROUNDING) ** 2 - CENTRE_DEPTH ** 2)


def _surface_distance(polar):
    """Distance from the centre to the surface at a polar angle measured from straight up."""
    cos_p = math.cos(polar)
    if cos_p <= 0.0:
        return SPHERE_RADIUS
    plane = CENTRE_DEPTH / cos_p
    h = max(ROUNDING - abs(plane - SPHERE_RADIUS), 0.0) / ROUNDING
    return min(plane, SPHERE_RADIUS) - h * h * ROUNDING * 0.25


def _profile():
    """(radius, height) from the bottom pole up to the edge of the flat top. Rings are closer on
    the rounded rim, which draws the horizon, and coarse underneath, where the camera never
    looks."""
    polars = []
    flat_edge = math.atan(FLAT_RADIUS / CENTRE_DEPTH)
    rim_end = flat_edge + 0.35
    steps_rim = 6
    polars += [flat_edge + (rim_end - flat_edge) * i / steps_rim for i in range(steps_rim)]
    steps_side = 10
    polars += [rim_end + (math.pi - rim_end) * i / steps_side for i in range(steps_side + 1)]
    profile = []
    for polar in reversed(polars):
        d = _surface_distance(polar)
        radius = 0.0 if polar == math.pi else d * math.sin(polar)
        profile.append((radius, d * math.cos(polar) - CENTRE_DEPTH))
    return profile


def _map_uv(position):
    """Equirectangular coordinates of the geographic point in the direction of position as
    seen from the centre. v = 0 is the south pole: images reach the GPU bottom row first."""
    d = (position[0], position[1] + CENTRE_DEPTH, position[2])
    length = math.sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2)
    dx, dy, dz = (c / length for c in d)
    lat0 = math.radians(TOP_LATITUDE)
    lon0 = math.radians(TOP_LONGITUDE)
    up = (math.cos(lat0) * math.cos(lon0), math.cos(lat0) * math.sin(lon0), math.sin(lat0))
    east = (-math.sin(lon0), math.cos(lon0), 0.0)
    north = (-math.sin(lat0) * math.cos(lon0), -math.sin(lat0) * math.sin(lon0), math.cos(lat0))
    g = [dx * east[i] + dy * up[i] - dz * north[i] for i in range(3)]
    lat = math.asin(max(-1.0, min(1.0, g[2])))
    lon = math.atan2(g[1], g[0])
    return (lon + math.pi) / (2.0 * math.pi), lat / math.pi + 0.5


def _unwrap_date_line(uvs):
    """A triangle across the date line would smear the whole map over itself; lift its western
    corners by one turn instead (the texture repeats)."""
    us = [uv[0] for uv in uvs]
    if max(us) - min(us) <= 0.5:
        return uvs
    return [(u + 1.0, v) if u < 0.5 else (u, v) for u, v in uvs]


def _disk_ring(mesh, k):
    """Ring k of the flat top: 6k points, the first towards +Z, turning towards +X as the
    revolved rim does."""
    radius = FLAT_RADIUS * k / DISK_RINGS
    return [mesh.add_position((radius * math.sin(a), 0.0, radius * math.cos(a)))
            for a in (2.0 * math.pi * j / (6 * k) for j in range(6 * k))]


def _stitch(mesh, inner, outer):
    """Triangles between two closed rings of points, always advancing along the ring whose next
    point comes first, so each triangle spans about one step of each."""
    def add(a, b, c):
        if len({a, b, c}) < 3:  # the centre has no next point to advance to
            return
        corners = [a, b, c]
        if cross(sub(mesh.positions[b], mesh.positions[a]), sub(mesh.positions[c], mesh.positions[a]))[1] < 0.0:
            corners = [a, c, b]
        mesh.add_triangle(corners, _unwrap_date_line([_map_uv(mesh.positions[p]) for p in corners]))

    i = j = 0
    while i < len(inner) or j < len(outer):
        next_inner = (i + 1) / len(inner)
        next_outer = (j + 1) / len(outer)
        if j < len(outer) and (i == len(inner) or next_outer <= next_inner):
            add(inner[i % len(inner)], outer[j], outer[(j + 1) % len(outer)])
            j += 1
        else:
            add(inner[i], inner[(i + 1) % len(inner)], outer[j % len(outer)])
            i += 1


def build():
    mesh = revolve(_profile(), SEGMENTS, lambda ring, seg, p: _map_uv(p), fix_uvs=_unwrap_date_line)
    # The revolved part ends with the ring at the edge of the flat top: the disk's outermost.
    edge = list(range(len(mesh.positions) - SEGMENTS, len(mesh.positions)))
    rings = [[mesh.add_position((0.0, 0.0, 0.0))]]
    rings += [_disk_ring(mesh, k) for k in range(1, DISK_RINGS)]
    rings.append(edge)
    for inner, outer in zip(rings, rings[1:]):
        _stitch(mesh, inner, outer)
    return mesh
