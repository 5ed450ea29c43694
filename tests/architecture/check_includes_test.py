#!/usr/bin/env python3
"""The include check on small made-up trees: each case is a tree, and what the check must say of it."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_includes  # noqa: E402

TABLE = """\
# lowest first
low:
mid: low
high: mid low
apps/tool: high
"""


def make_tree(root, files, table=TABLE):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    (root / "layers.txt").write_text(table)
    return root / "layers.txt"


def check(files, table=TABLE):
    with tempfile.TemporaryDirectory() as directory:
        root = pathlib.Path(directory)
        allowed = check_includes.read_table(make_tree(root, files, table))
        return [(str(path), line, message) for path, line, message in check_includes.offences(root, allowed)]


class IncludeCheck(unittest.TestCase):
    def test_includes_along_the_order_pass(self):
        self.assertEqual(check({
            "src/low/A.h": "#pragma once\n",
            "src/mid/B.h": '#include "low/A.h"\n#include <vector>\n',
            "src/high/C.cpp": '#include "high/C.h"\n#include "mid/B.h"\n#include "low/A.h"\n',
            "apps/tool/main.cpp": '#include "Local.h"\n#include "high/C.h"\n',
            "apps/tool/Local.h": "#pragma once\n",
        }), [])

    def test_an_include_against_the_order_is_named_with_file_and_line(self):
        cases = [
            ('#include "high/C.h"', "low may not include high"),     # upwards
            ('#  include "mid/B.h"', "low may not include mid"),      # spaced directive
            ("#include <high/C.h>", "low may not include high"),     # the game's own header in angle brackets
            ('#include "apps/tool/Local.h"', "low may not include apps/tool"),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                found = check({"src/low/A.cpp": f"// first\n{line}\n", "src/high/C.h": "", "src/mid/B.h": ""})
                self.assertEqual(len(found), 1)
                path, number, message = found[0]
                self.assertEqual((path, number), ("src/low/A.cpp", 2))
                self.assertIn(expected, message)

    def test_a_sideways_include_between_folders_that_do_not_know_each_other_fails(self):
        table = "low:\nleft: low\nright: low\n"
        found = check({"src/left/L.cpp": '#include "right/R.h"\n'}, table)
        self.assertEqual([(path, number) for path, number, _ in found], [("src/left/L.cpp", 1)])

    def test_a_file_outside_every_folder_of_the_table_fails(self):
        found = check({"src/elsewhere/E.cpp": "\n"})
        self.assertEqual(len(found), 1)
        self.assertIn("no folder", found[0][2])

    def test_an_include_of_no_known_folder_fails(self):
        found = check({"src/mid/B.cpp": '#include "nowhere/N.h"\n'})
        self.assertEqual(len(found), 1)
        self.assertIn("nowhere/N.h", found[0][2])

    def test_a_table_that_would_allow_a_loop_is_refused(self):
        for table in ["low: mid\nmid: low\n", "low: low\n", "low:\nlow:\n", "low\n"]:
            with self.subTest(table=table), self.assertRaises(check_includes.TableError):
                check({}, table)

    def test_the_deepest_folder_of_the_table_owns_a_file(self):
        table = "platform/base:\nplatform: platform/base\n"
        found = check({"src/platform/base/Log.cpp": '#include "platform/Run.h"\n', "src/platform/Run.h": ""}, table)
        self.assertEqual(len(found), 1)
        self.assertIn("platform/base may not include platform", found[0][2])


if __name__ == "__main__":
    unittest.main()
