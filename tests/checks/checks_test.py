#!/usr/bin/env python3
"""The source checks of tools/ on small trees made for each case.

Usage: checks_test.py REPOSITORY_ROOT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
LAYERING = os.path.join(ROOT, "tools", "check_layering.py")
FORMAT = os.path.join(ROOT, "tools", "check_format.sh")


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run(command, cwd=None, env=None):
    done = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


ROOMS = """# Rooms, from the bottom up.
velbrooke_room(vb_core DIRS core DEPS nlohmann_json::nlohmann_json)
velbrooke_room(vb_render DIRS render DEPS vb_core)
velbrooke_room(vb_audio
               DIRS audio
               DEPS vb_core vb_ui)
velbrooke_room(vb_ui DIRS ui DEPS vb_render)
"""


class LayeringTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-layering-")
        self.addCleanup(shutil.rmtree, self.root)

    def check(self):
        return run([sys.executable, LAYERING, self.root])

    def test_every_kind_of_violation_is_reported_with_its_place(self):
        write_tree(self.root, {
            "engine/CMakeLists.txt": ROOMS,
            "engine/core/a.h": '#pragma once\n#include <vector>\n#include "engine/render/r.h"\n',
            "engine/render/r.h": '#pragma once\n#include "engine/core/a.h"\n#include "game/shell/game.h"\n',
            "engine/audio/s.cpp": '#include "engine/audio/s.h"\n#include "engine/render/r.h"\n',
            "engine/audio/s.h": "#pragma once\n",
            # Through vb_render, vb_ui also reaches vb_core; a relative include counts as well.
            "engine/ui/u.cpp": '#include "engine/core/a.h"\n#include "../render/r.h"\n',
            "engine/extra/e.cpp": "\n",
            "game/model/m.cpp": '#include "game/helpers/t.h"\n\n#include "game/shell/game.h"\n',
            "game/helpers/t.h": '#pragma once\n#include "game/input/i.h"\n#include "game/minigames/x/y.h"\n',
            "game/input/i.h": '#pragma once\n#include "game/register.h"\n',
            "game/minigames/x/y.cpp": '#include "game/shell/game.h"\n#include "game/model/m.h"\n'
                                      '#include "game/minigames/z/w.h"\n',
            "game/fuzz/f.cpp": '#include "game/model/m.h"\n',
            "game/register.cpp": '#include "game/minigames/x/y.h"\n#include "game/shell/game.h"\n',
        })
        status, output = self.check()
        self.assertEqual(status, 1, output)
        self.assertEqual(sorted(line for line in output.splitlines() if ": " in line), sorted([
            "engine/CMakeLists.txt:4: vb_audio depends on vb_ui, which is listed after it",
            "engine/core/a.h:3: vb_core includes engine/render/r.h of vb_render, which is listed after it",
            "engine/render/r.h:3: the engine includes game/shell/game.h",
            "engine/audio/s.cpp:2: vb_audio includes engine/render/r.h of vb_render, which it does not depend on",
            "engine/extra/e.cpp:1: engine/extra is in no room of engine/CMakeLists.txt",
            "game/model/m.cpp:3: game/model includes game/shell/game.h: game/shell sits above it",
            "game/helpers/t.h:3: game/helpers includes game/minigames/x/y.h: game/minigames sits above it",
            "game/input/i.h:2: game/input includes game/register.h, which puts the layers together",
            "game/fuzz/f.cpp:1: game/fuzz is in no layer of GAME_LAYERS in tools/check_layering.py",
            "layering: 9 problem(s)",
        ]))

    def test_a_clean_tree_passes(self):
        write_tree(self.root, {
            "engine/CMakeLists.txt": ROOMS.replace("DEPS vb_core vb_ui", "DEPS vb_core"),
            "engine/ui/u.cpp": '#include "engine/core/a.h"\n#include <SDL.h>\n',
            "engine/core/a.h": "#pragma once\n",
            "game/shell/game.cpp": '#include "game/model/m.h"\n#include "engine/ui/u.h"\n',
            "game/model/m.h": "#pragma once\n",
        })
        status, output = self.check()
        self.assertEqual(status, 0, output)
        self.assertIn("layering: no problems", output)


class FormatTest(unittest.TestCase):
    def setUp(self):
        if not shutil.which("clang-format"):
            self.skipTest("clang-format is not installed")
        self.root = tempfile.mkdtemp(prefix="check-format-")
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copy(os.path.join(ROOT, ".clang-format"), self.root)
        write_tree(self.root, {
            "src/good.cpp": "int main() { return 0; }\n",
            "build/release/generated.cpp": "int  f( ) {return 1 ;}\n",
        })

    def test_a_folder_without_git_is_walked_outside_build(self):
        status, output = run([FORMAT, self.root])
        self.assertEqual(status, 0, output)
        write_tree(self.root, {"src/bad.h": "int  f( ) {return 1 ;}\n"})
        status, output = run([FORMAT, self.root])
        self.assertEqual(status, 1, output)
        self.assertIn("src/bad.h:1:", output)
        self.assertNotIn("generated.cpp", output)

    def test_a_git_checkout_checks_only_tracked_files(self):
        if not shutil.which("git"):
            self.skipTest("git is not installed")
        write_tree(self.root, {"src/bad.cpp": "int  f( ) {return 1 ;}\n"})
        self.assertEqual(run(["git", "init", "-q"], cwd=self.root)[0], 0)
        self.assertEqual(run(["git", "add", "src/good.cpp"], cwd=self.root)[0], 0)
        status, output = run([FORMAT, self.root])
        self.assertEqual(status, 0, output)
        self.assertIn("1 files follow", output)
        run(["git", "add", "src/bad.cpp"], cwd=self.root)
        status, output = run([FORMAT, self.root])
        self.assertEqual(status, 1, output)
        self.assertIn("src/bad.cpp:1:", output)

    def test_without_clang_format_the_check_is_skipped(self):
        env = dict(os.environ, CLANG_FORMAT="clang-format-that-is-not-there")
        status, output = run([FORMAT, self.root], env=env)
        self.assertEqual(status, 77, output)
        self.assertIn("formatting not checked", output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
