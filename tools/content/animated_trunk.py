"""The living trunk: the static trunk's shape on a stack of five joints, with a loop in which a
wave of sway creeps up from the roots to the top, and the bark's embers, eyes and mouth glow.

The skeleton is Root at the ground and Joint1 to Joint4 every JOINT_SPACING above it. Each
vertex follows the one or two joints at its height, blended linearly between them. The loop
lasts PERIOD seconds; its keys are whole steps of a periodic motion, so the last key equals the
first and the loop has no seam."""

import math

import collada
import trunk

JOINT_NAMES = ["Root", "Joint1", "Joint2", "Joint3", "Joint4"]
JOINT_SPACING = 0.65
PERIOD = 3.2
KEY_COUNT = 33  # every 0.1 s, both ends included
SWAY_DEGREES = [2.0, 5.0, 7.0, 8.0, 9.0]  # per joint, about Z; half as much about X
TWIST_DEGREES = 6.0  # the root's turn about Y
WAVE_LAG = 0.6  # phase lag per joint, radians: the sway travels upwards
# rings at the foot for the roots, then at every joint and half-way between, so the bark bends
# smoothly
RING_HEIGHTS = [-trunk.BASE_DEPTH, 0.05, 0.2, 0.4] + \
    [JOINT_SPACING * k / 2.0 for k in range(2, 2 * len(JOINT_NAMES) - 1)] + [trunk.HEIGHT]


def _matmul(a, b):
    return tuple(tuple(sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)) for r in range(4))


def _translation(y):
    return ((1.0, 0.0, 0.0, 0.0), (0.0, 1.0, 0.0, y), (0.0, 0.0, 1.0, 0.0), (0.0, 0.0, 0.0, 1.0))


def _rotation(axis, degrees):
    c = math.cos(math.radians(degrees))
    s = math.sin(math.radians(degrees))
    if axis == "x":
        return ((1.0, 0.0, 0.0, 0.0), (0.0, c, -s, 0.0), (0.0, s, c, 0.0), (0.0, 0.0, 0.0, 1.0))
    if axis == "y":
        return ((c, 0.0, s, 0.0), (0.0, 1.0, 0.0, 0.0), (-s, 0.0, c, 0.0), (0.0, 0.0, 0.0, 1.0))
    return ((c, -s, 0.0, 0.0), (s, c, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0), (0.0, 0.0, 0.0, 1.0))


def _pose(joint, step):
    """Local transform of a joint at key step (0 .. KEY_COUNT - 1); step KEY_COUNT - 1 is step 0
    again, computed from the same numbers so the two keys agree to the last bit."""
    phase = 2.0 * math.pi * (step % (KEY_COUNT - 1)) / (KEY_COUNT - 1) - WAVE_LAG * joint
    offset = _translation(JOINT_SPACING if joint else 0.0)
    sway = _matmul(_rotation("z", SWAY_DEGREES[joint] * math.sin(phase)),
                   _rotation("x", 0.5 * SWAY_DEGREES[joint] * math.cos(phase)))
    if joint == 0:
        sway = _matmul(_rotation("y", TWIST_DEGREES * math.sin(phase)), sway)
    return _matmul(offset, sway)


def _weights(position):
    """(joint, weight) pairs for a vertex: the joints just below and above its height."""
    t = max(0.0, position[1]) / JOINT_SPACING
    below = min(int(t), len(JOINT_NAMES) - 1)
    if below == len(JOINT_NAMES) - 1:
        return [(below, 1.0)]
    upper = t - below
    return [(j, w) for j, w in ((below, 1.0 - upper), (below + 1, upper)) if w > 1e-6]


def build():
    mesh = trunk.build(RING_HEIGHTS)
    joints = []
    for index, name in enumerate(JOINT_NAMES):
        joints.append(collada.Joint(
            name, index - 1 if index else None, _translation(JOINT_SPACING if index else 0.0),
            _translation(-JOINT_SPACING * index), [_pose(index, step) for step in range(KEY_COUNT)]))
    times = [PERIOD * step / (KEY_COUNT - 1) for step in range(KEY_COUNT)]
    return mesh, collada.document(mesh, "AnimatedTrunk.png", joints,
                                  [_weights(p) for p in mesh.positions], times)
