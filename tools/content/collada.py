"""COLLADA 1.4.1 text for one skinned, textured, animated mesh, written as XML directly.

Written the way the game's importer reads it reliably: Y up and metres (so nothing is folded
into the root node), joints whose id, sid and name agree, a <matrix sid="transform"> on every
joint that the animation's channels target, and one <animation> holding a sampler and a channel
per joint with key times in seconds."""

from meshkit import fmt

IDENTITY = ((1.0, 0.0, 0.0, 0.0), (0.0, 1.0, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0), (0.0, 0.0, 0.0, 1.0))


def _floats(values):
    return " ".join(fmt(v) for v in values)


def _rows(matrix):
    """A 4 x 4 matrix given as four rows, flattened row by row (COLLADA's order)."""
    return [c for row in matrix for c in row]


def _float_source(out, ident, values, stride, params, indent):
    pad = " " * indent
    out.append('%s<source id="%s">' % (pad, ident))
    out.append('%s  <float_array id="%s-array" count="%d">%s</float_array>'
               % (pad, ident, len(values), _floats(values)))
    out.append('%s  <technique_common>' % pad)
    out.append('%s    <accessor source="#%s-array" count="%d" stride="%d">'
               % (pad, ident, len(values) // stride, stride))
    for name, kind in params:
        out.append('%s      <param name="%s" type="%s"/>' % (pad, name, kind))
    out.append('%s    </accessor>' % pad)
    out.append('%s  </technique_common>' % pad)
    out.append('%s</source>' % pad)


class Joint:
    def __init__(self, name, parent, rest, inverse_bind, keys):
        self.name = name            # [A-Za-z0-9_] only: the importer splits names on blanks
        self.parent = parent        # index of the parent joint, or None for the skeleton's root
        self.rest = rest            # local transform (rows) in the bind pose
        self.inverse_bind = inverse_bind
        self.keys = keys            # local transform (rows) at each key time


def document(mesh, texture_file, joints, weights, key_times):
    """weights: per mesh position, the (joint index, weight) pairs, every weight > 0 (the
    importer drops the others)."""
    normals = mesh.normals()
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">',
           '  <asset>',
           '    <unit name="meter" meter="1"/>',
           '    <up_axis>Y_UP</up_axis>',
           '  </asset>',
           '  <library_images>',
           '    <image id="bark-image" name="bark-image">',
           '      <init_from>%s</init_from>' % texture_file,
           '    </image>',
           '  </library_images>',
           '  <library_effects>',
           '    <effect id="bark-effect">',
           '      <profile_COMMON>',
           '        <newparam sid="bark-surface">',
           '          <surface type="2D"><init_from>bark-image</init_from></surface>',
           '        </newparam>',
           '        <newparam sid="bark-sampler">',
           '          <sampler2D><source>bark-surface</source></sampler2D>',
           '        </newparam>',
           '        <technique sid="common">',
           '          <lambert>',
           '            <diffuse><texture texture="bark-sampler" texcoord="UVMap"/></diffuse>',
           '          </lambert>',
           '        </technique>',
           '      </profile_COMMON>',
           '    </effect>',
           '  </library_effects>',
           '  <library_materials>',
           '    <material id="bark-material" name="bark">',
           '      <instance_effect url="#bark-effect"/>',
           '    </material>',
           '  </library_materials>',
           '  <library_geometries>',
           '    <geometry id="trunk-mesh" name="trunk">',
           '      <mesh>']
    _float_source(out, "trunk-positions", [c for p in mesh.positions for c in p], 3,
                  [("X", "float"), ("Y", "float"), ("Z", "float")], 8)
    _float_source(out, "trunk-normals", [c for n in normals for c in n], 3,
                  [("X", "float"), ("Y", "float"), ("Z", "float")], 8)
    _float_source(out, "trunk-uvs", [c for uv in mesh.uvs for c in uv], 2,
                  [("S", "float"), ("T", "float")], 8)
    corners = " ".join("%d %d %d" % (p, p, t) for tri in mesh.triangles for p, t in tri)
    out += ['        <vertices id="trunk-vertices">',
            '          <input semantic="POSITION" source="#trunk-positions"/>',
            '        </vertices>',
            '        <triangles material="bark-material" count="%d">' % len(mesh.triangles),
            '          <input semantic="VERTEX" source="#trunk-vertices" offset="0"/>',
            '          <input semantic="NORMAL" source="#trunk-normals" offset="1"/>',
            '          <input semantic="TEXCOORD" source="#trunk-uvs" offset="2" set="0"/>',
            '          <p>%s</p>' % corners,
            '        </triangles>',
            '      </mesh>',
            '    </geometry>',
            '  </library_geometries>',
            '  <library_controllers>',
            '    <controller id="trunk-skin">',
            '      <skin source="#trunk-mesh">',
            '        <bind_shape_matrix>%s</bind_shape_matrix>' % _floats(_rows(IDENTITY)),
            '        <source id="trunk-joints">',
            '          <Name_array id="trunk-joints-array" count="%d">%s</Name_array>'
            % (len(joints), " ".join(j.name for j in joints)),
            '          <technique_common>',
            '            <accessor source="#trunk-joints-array" count="%d" stride="1">' % len(joints),
            '              <param name="JOINT" type="name"/>',
            '            </accessor>',
            '          </technique_common>',
            '        </source>']
    _float_source(out, "trunk-inverse-binds", [c for j in joints for c in _rows(j.inverse_bind)], 16,
                  [("TRANSFORM", "float4x4")], 8)
    weight_values = [w for pairs in weights for _, w in pairs]
    _float_source(out, "trunk-weights", weight_values, 1, [("WEIGHT", "float")], 8)
    v = []
    for pairs in weights:
        for joint, _ in pairs:
            v += [joint, len(v) // 2]
    out += ['        <joints>',
            '          <input semantic="JOINT" source="#trunk-joints"/>',
            '          <input semantic="INV_BIND_MATRIX" source="#trunk-inverse-binds"/>',
            '        </joints>',
            '        <vertex_weights count="%d">' % len(weights),
            '          <input semantic="JOINT" source="#trunk-joints" offset="0"/>',
            '          <input semantic="WEIGHT" source="#trunk-weights" offset="1"/>',
            '          <vcount>%s</vcount>' % " ".join(str(len(pairs)) for pairs in weights),
            '          <v>%s</v>' % " ".join(str(i) for i in v),
            '        </vertex_weights>',
            '      </skin>',
            '    </controller>',
            '  </library_controllers>',
            '  <library_animations>',
            '    <animation id="Sway" name="Sway">']
    for j in joints:
        base = "sway-" + j.name
        _float_source(out, base + "-input", key_times, 1, [("TIME", "float")], 6)
        _float_source(out, base + "-output", [c for m in j.keys for c in _rows(m)], 16,
                      [("TRANSFORM", "float4x4")], 6)
        out += ['      <source id="%s-interpolation">' % base,
                '        <Name_array id="%s-interpolation-array" count="%d">%s</Name_array>'
                % (base, len(key_times), " ".join(["LINEAR"] * len(key_times))),
                '        <technique_common>',
                '          <accessor source="#%s-interpolation-array" count="%d" stride="1">'
                % (base, len(key_times)),
                '            <param name="INTERPOLATION" type="name"/>',
                '          </accessor>',
                '        </technique_common>',
                '      </source>',
                '      <sampler id="%s-sampler">' % base,
                '        <input semantic="INPUT" source="#%s-input"/>' % base,
                '        <input semantic="OUTPUT" source="#%s-output"/>' % base,
                '        <input semantic="INTERPOLATION" source="#%s-interpolation"/>' % base,
                '      </sampler>',
                '      <channel source="#%s-sampler" target="%s/transform"/>' % (base, j.name)]
    out += ['    </animation>',
            '  </library_animations>',
            '  <library_visual_scenes>',
            '    <visual_scene id="Scene" name="Scene">',
            '      <node id="Armature" name="Armature" type="NODE">',
            '        <matrix sid="transform">%s</matrix>' % _floats(_rows(IDENTITY))]

    def write_joint(index, indent):
        j = joints[index]
        pad = " " * indent
        out.append('%s<node id="%s" sid="%s" name="%s" type="JOINT">' % (pad, j.name, j.name, j.name))
        out.append('%s  <matrix sid="transform">%s</matrix>' % (pad, _floats(_rows(j.rest))))
        for child, other in enumerate(joints):
            if other.parent == index:
                write_joint(child, indent + 2)
        out.append('%s</node>' % pad)

    for index, j in enumerate(joints):
        if j.parent is None:
            write_joint(index, 8)
    out += ['      </node>',
            '      <node id="Trunk" name="Trunk" type="NODE">',
            '        <matrix sid="transform">%s</matrix>' % _floats(_rows(IDENTITY)),
            '        <instance_controller url="#trunk-skin">',
            '          <skeleton>#%s</skeleton>' % next(j.name for j in joints if j.parent is None),
            '          <bind_material>',
            '            <technique_common>',
            '              <instance_material symbol="bark-material" target="#bark-material">',
            '                <bind_vertex_input semantic="UVMap" input_semantic="TEXCOORD" input_set="0"/>',
            '              </instance_material>',
            '            </technique_common>',
            '          </bind_material>',
            '        </instance_controller>',
            '      </node>',
            '    </visual_scene>',
            '  </library_visual_scenes>',
            '  <scene>',
            '    <instance_visual_scene url="#Scene"/>',
            '  </scene>',
            '</COLLADA>']
    return "\n".join(out) + "\n"

