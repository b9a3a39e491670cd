#!/usr/bin/env python3
"""tools/check_layers.py on small trees of its own: a clean tree passes; an include upward, one
sideways, one that reaches another layer by a relative path, and a table that names a layer
above a row all fail and are named.

    check_layers_test.py SOURCE_DIR
"""
from __future__ import annotations

import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()
CHECKER = SOURCE / "tools" / "check_layers.py"

TABLE = """# lowest first
base:
kit: base
left: kit base
right: kit base
top: left right kit base
"""

CLEAN = {
    "base/clock.h": "#pragma once\n#include <vector>\n",
    "base/clock.cpp": '#include "base/clock.h"\n',
    "kit/button.h": '#pragma once\n#include "base/clock.h"\n',
    "left/level/scene.cpp": '#include "left/level/scene.h"\n#include "kit/button.h"\n'
                            '#include "helper.h"\n',
    "left/level/scene.h": "#pragma once\n",
    "left/level/helper.h": "#pragma once\n",
    "right/game.cpp": '#include "kit/button.h"\n#include <base/clock.h>\n',
    "top/main.cpp": '#include "left/level/scene.h"\n#include "right/game.h"\n',
}


class CheckLayers(unittest.TestCase):
    def run_checker(self, files: dict[str, str], table: str = TABLE):
        with tempfile.TemporaryDirectory(prefix="safari-layers-") as root:
            src = pathlib.Path(root) / "src"
            for name, text in {"layers.txt": table, **files}.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text)
            return subprocess.run([sys.executable, str(CHECKER), root], capture_output=True,
                                  text=True)

    def assertFaults(self, files: dict[str, str], *expected: str, table: str = TABLE):
        result = self.run_checker(files, table)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines(), list(expected))

    def test_clean_tree_passes(self):
        result = self.run_checker(CLEAN)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_upward_include_fails(self):
        self.assertFaults({**CLEAN, "kit/button.cpp": '#include "kit/button.h"\n'
                                                      '#include "left/level/scene.h"\n'},
                          "src/kit/button.cpp:2: kit includes left/level/scene.h")

    def test_sideways_include_fails(self):
        sideways = "#pragma once\n  #  include <left/level/scene.h>\n"
        self.assertFaults({**CLEAN, "right/game.h": sideways},
                          "src/right/game.h:2: right includes left/level/scene.h")

    def test_relative_include_into_another_layer_fails(self):
        self.assertFaults({**CLEAN, "right/game.cpp": '#include "../top/main.h"\n'},
                          "src/right/game.cpp:1: right includes ../top/main.h")

    def test_include_of_a_layer_not_named_fails(self):
        table = TABLE.replace("left: kit base", "left: kit")
        self.assertFaults({**CLEAN, "left/clock_user.cpp": '#include "base/clock.h"\n'},
                          "src/layers.txt:4: left uses kit, which uses base, "
                          "but does not name base",
                          "src/left/clock_user.cpp:1: left includes base/clock.h", table=table)

    def test_table_naming_a_layer_above_fails(self):
        table = TABLE.replace("kit: base", "kit: base left")
        self.assertFaults(CLEAN, "src/layers.txt:3: kit names left, which is not below it",
                          table=table)

    def test_real_tree_passes(self):
        result = subprocess.run([sys.executable, str(CHECKER), str(SOURCE)], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
