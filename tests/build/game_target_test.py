#!/usr/bin/env python3
"""`make play` builds the target `game`: the player and the generated assets, and no test; it
installs and configures without the test packages.

Configures the source tree into a scratch folder with a query of CMake's file API and walks
the dependencies of `game` in the reply.

    game_target_test.py SOURCE_DIR
"""
from __future__ import annotations

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()


def target_graph(build: pathlib.Path) -> dict[str, list[str]]:
    """Target name -> names of the targets it depends on (directly)."""
    query = build / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True)
    query.touch()
    subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, capture_output=True)
    reply = build / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(next(reply.glob("index-*.json")).read_text())
    codemodel = json.loads((reply / index["reply"]["codemodel-v2"]["jsonFile"]).read_text())
    targets = {}
    for entry in codemodel["configurations"][0]["targets"]:
        targets[entry["id"]] = json.loads((reply / entry["jsonFile"]).read_text())
    return {t["name"]: [targets[d["id"]]["name"] for d in t.get("dependencies", [])]
            for t in targets.values()}


class GameTarget(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory(prefix="safari-configure-") as build:
            cls.graph = target_graph(pathlib.Path(build))

    def built_by_game(self) -> set[str]:
        seen, todo = set(), ["game"]
        while todo:
            name = todo.pop()
            if name not in seen:
                seen.add(name)
                todo += self.graph.get(name, [])
        return seen

    def test_game_builds_the_player_and_the_assets(self):
        self.assertIn("game", self.graph)
        self.assertTrue({"safari", "assets"} <= self.built_by_game())

    def test_game_compiles_no_test_suite_and_no_benchmark(self):
        extra = [n for n in self.built_by_game() if n.startswith(("tests_", "bench_"))]
        self.assertEqual(extra, [])
        # The suites exist in the same tree; `make test` builds them.
        self.assertTrue(any(n.startswith("tests_") for n in self.graph))


class GameAlone(unittest.TestCase):
    """`make play` installs and configures what the game needs, not the test tools."""

    def test_play_installs_only_the_game_lists(self):
        plan = subprocess.run(["make", "-C", str(SOURCE), "-n", "play", "BUILD=/nonexistent"],
                              check=True, capture_output=True, text=True).stdout
        installs = [line.split()[1:] for line in plan.splitlines()
                    if "install-deps.sh" in line]
        self.assertTrue(installs)
        for lists in installs:
            self.assertTrue(lists, "every list would be installed")
            self.assertFalse({"test", "bench", "fuzz"} & set(lists), lists)

    def test_the_game_configures_without_the_test_packages(self):
        with tempfile.TemporaryDirectory(prefix="safari-game-only-") as build:
            hidden = ("-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "
                      "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")
            run = subprocess.run(["make", "-C", str(SOURCE), "configure-game", f"BUILD={build}",
                                  f"CMAKE_FLAGS={hidden}"], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            cache = (pathlib.Path(build) / "CMakeCache.txt").read_text()
            self.assertIn("SAFARI_TESTS:BOOL=OFF", cache)
            self.assertIn("SAFARI_BENCH:BOOL=OFF", cache)


if __name__ == "__main__":
    unittest.main()
