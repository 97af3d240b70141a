#!/usr/bin/env python3
"""Starts a new skeleton: assets/skeletons/NAME.json with a body, a head and an
"idle" animation, and placeholder sprites in assets/sprites/skeletons/NAME/.
Edit the JSON by hand afterwards (the format is in assets/skeletons/README.md).

usage: tools/new_skeleton.py NAME [--assets DIR] [--force]
"""
import argparse
import json
import pathlib
import sys

BODY_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="120" viewBox="0 0 100 120">
  <rect x="6" y="6" width="88" height="108" rx="30" fill="{fill}" stroke="#5E35B1" stroke-width="5"/>
</svg>
"""

HEAD_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="44" fill="#FFD9B8" stroke="#E8B48F" stroke-width="4"/>
  <circle cx="35" cy="46" r="6" fill="#3B2A4A"/>
  <circle cx="65" cy="46" r="6" fill="#3B2A4A"/>
  <path d="M34 66 Q50 80 66 66" fill="none" stroke="#C2185B" stroke-width="5" stroke-linecap="round"/>
</svg>
"""


def skeleton(name):
    sprites = f"sprites/skeletons/{name}"
    return {
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root", "position": [0, 0.6]},
            {"name": "head", "parent": "body", "position": [0, 0.6]},
        ],
        "slots": [
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "head", "bone": "head", "attachment": "head"},
        ],
        "skins": {
            "default": {
                "body": {"body": {"sprite": f"{sprites}/body.svg", "size": [1, 1.2]}},
                "head": {"head": {"sprite": f"{sprites}/head.svg", "offset": [0, 0.4], "size": [0.9, 0.9]}},
            }
        },
        "animations": {
            "idle": {
                "duration": 1,
                "curve": "smooth",
                "bones": {
                    "body": {"scale": [[0, 1], [0.5, [1.04, 0.96]], [1, 1]]},
                    "head": {"rotate": [[0, -5], [0.5, 5], [1, -5]]},
                },
            }
        },
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name", help="file name without .json, e.g. turtle")
    parser.add_argument("--assets", default=str(pathlib.Path(__file__).resolve().parent.parent / "assets"))
    parser.add_argument("--force", action="store_true", help="overwrite existing files")
    args = parser.parse_args()

    assets = pathlib.Path(args.assets)
    target = assets / "skeletons" / f"{args.name}.json"
    sprite_dir = assets / "sprites" / "skeletons" / args.name
    if target.exists() and not args.force:
        sys.exit(f"{target} exists (use --force to overwrite)")
    sprite_dir.mkdir(parents=True, exist_ok=True)
    target.parent.mkdir(parents=True, exist_ok=True)
    (sprite_dir / "body.svg").write_text(BODY_SVG.format(fill="#B39DDB"))
    (sprite_dir / "head.svg").write_text(HEAD_SVG)
    target.write_text(json.dumps(skeleton(args.name), indent=2) + "\n")
    print(f"wrote {target} and {sprite_dir}/")


if __name__ == "__main__":
    main()
