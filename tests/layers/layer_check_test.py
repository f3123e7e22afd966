#!/usr/bin/env python3
"""The layer check on small source trees: what it lets through and what it reports."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer_check  # noqa: E402


def tree(files):
    """A scratch src/ holding `files` ({path: text}); returns its folder."""
    root = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


# Every module folder the cases include, so an include names an existing module.
MODULES = {f"{m}/x.h": "" for m in layer_check.ORDER + list(layer_check.STANDS_ON)}


class LayerCheck(unittest.TestCase):
    def test_includes_by_direction(self):
        cases = [
            # (file, include line, reported)
            ("core/game.h", '#include "platform/gfx.h"', False),
            ("combat/monsters.cpp", '#include "items/inventory.h"', False),
            ("flow/pass.cpp", '#include "render/draw_frame.h"', False),
            ("app/main.cpp", '#include "flow/startup.h"', False),
            ("items/inventory.cpp", '#include "combat/monsters.h"', True),
            ("core/game.h", '#include "flow/pass.h"', True),
            ("platform/ui.cpp", '#include "core/game.h"', True),
            ("render/draw.cpp", '  #  include "flow/main_loop.h"  // spaced', True),
            ("vramtool/main.cpp", '#include "platform/ui.h"', False),
            ("vramtool/main.cpp", '#include "core/game.h"', True),
            ("maps/teleport.cpp", '#include "teleport.h"', False),  # own folder, bare name
            ("maps/teleport.cpp", '#include <vector>', False),
            ("maps/teleport.cpp", '#include "tools/thing.h"', False),  # not a module of src/
        ]
        for path, line, reported in cases:
            with self.subTest(path=path, line=line):
                src = tree({**MODULES, path: line + "\n"})
                self.assertEqual(bool(layer_check.problems(src, [])), reported)

    def test_listed_include_passes_until_it_is_gone(self):
        upward = {**MODULES, "items/inventory.cpp": '#include "combat/monsters.h"\n'}
        listed = ["items/inventory.cpp -> combat/monsters.h"]
        self.assertEqual(layer_check.problems(tree(upward), listed), [])
        self.assertEqual(len(layer_check.problems(tree(MODULES), listed)), 1)

    def test_folder_outside_the_order_is_reported(self):
        out = layer_check.problems(tree({**MODULES, "newmodule/a.cpp": ""}), [])
        self.assertEqual(out, ["src/newmodule: not a module of the layer order "
                               "(add it to ORDER in layer_check.py)"])


if __name__ == "__main__":
    unittest.main()
