#!/usr/bin/env python3
"""Writes the game's content: the six shaders under Shaders/, the models under Models/ with
their materials and textures (all but the Earth map, which the build copies from Debian's
xplanet images) and the menu icon in its sizes under packaging/icons/. The output is
deterministic: running it again changes no byte.

    generate.py              write into the repository
    generate.py --out DIR    write into DIR instead (DIR/Shaders, DIR/Models, DIR/packaging)
    generate.py --check      compare the repository's files with what would be written;
                             exits 1 and names every file that differs or is missing
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of __pycache__

import argparse  # noqa: E402
import os  # noqa: E402

import animated_trunk  # noqa: E402
import earth  # noqa: E402
import icon  # noqa: E402
import player  # noqa: E402
import textures  # noqa: E402
import trunk  # noqa: E402
from pngfile import encode_png  # noqa: E402
from wavefront import mtl_text, obj_text  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

# The scene's two vertex programs share one source, so both images place every vertex alike.
SHADERS = {
    "animation.vert": "scene.vert",
    "normal.vert": "scene.vert",
    "animation.frag": "animation.frag",
    "normal.frag": "normal.frag",
    "outline.vert": "outline.vert",
    "outline.frag": "outline.frag",
}

STATIC_TRUNK_RINGS = [-trunk.BASE_DEPTH, 0.1, 0.4, 1.3, trunk.HEIGHT]


def _obj_model(folder, name, mesh, texture_file):
    mesh.check_outward(name)
    return {
        "Models/%s/%s.obj" % (folder, name): obj_text(mesh, name + ".mtl", name).encode(),
        "Models/%s/%s.mtl" % (folder, name): mtl_text(name, texture_file).encode(),
    }


def content():
    """Every generated file: relative path -> bytes."""
    files = {}
    for target, source in SHADERS.items():
        with open(os.path.join(HERE, "shaders", source), "rb") as f:
            files["Shaders/" + target] = f.read()
    files.update(_obj_model("Earth", "Earth", earth.build(), "earth.jpg"))
    files.update(_obj_model("Trunk", "Trunk", trunk.build(STATIC_TRUNK_RINGS), "Trunk.png"))
    files["Models/Trunk/Trunk.png"] = encode_png(textures.bark_image(textures.PLAIN_BARK, 3))
    files.update(_obj_model("Player", "Player", player.build(), "Player.png"))
    files["Models/Player/Player.png"] = encode_png(player.image())
    mesh, dae = animated_trunk.build()
    mesh.check_outward("AnimatedTrunk")
    files["Models/AnimatedTrunk/AnimatedTrunk.dae"] = dae.encode()
    files["Models/AnimatedTrunk/AnimatedTrunk.png"] = encode_png(
        textures.bark_image(textures.LIVING_BARK, 4, with_face=True))
    for size in icon.PNG_SIZES:
        files["packaging/icons/%dx%d/apps/skitterfen.png" % (size, size)] = encode_png(icon.image(size))
    files["packaging/icons/scalable/apps/skitterfen.svg"] = icon.svg().encode()
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=REPO, help="root folder to write into")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    files = content()
    if args.check:
        stale = []
        for path, data in sorted(files.items()):
            try:
                with open(os.path.join(args.out, path), "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        for path in stale:
            print("differs from the generator's output: " + path)
        return 1 if stale else 0
    for path, data in sorted(files.items()):
        full = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
