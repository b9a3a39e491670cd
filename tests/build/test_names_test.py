#!/usr/bin/env python3
"""Every CTest name of a build tree is readable: no parameter printed as raw bytes or pointers,
so that a name means the same test in every build tree (build, build-asan).

    test_names_test.py BUILD_DIR
"""
from __future__ import annotations

import pathlib
import re
import subprocess
import sys
import unittest

BUILD = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build").resolve()


class TestNames(unittest.TestCase):
    def test_no_name_carries_parameter_bytes(self):
        listing = subprocess.run(["ctest", "--test-dir", str(BUILD), "-N"], check=True,
                                 capture_output=True, text=True).stdout
        names = re.findall(r"Test +#\d+: (.*)", listing)
        self.assertGreater(len(names), 100)
        unreadable = [n for n in names
                      if "GetParam()" in n or "-byte object" in n or re.search(r"0x[0-9a-f]{6,}", n)]
        self.assertEqual(unreadable, [])


if __name__ == "__main__":
    unittest.main()
