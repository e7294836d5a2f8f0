#!/usr/bin/env python3
"""The units of a source folder include one another one way only.

A unit is a header with the source file of the same name (ui/dragging.h and ui/dragging.cpp);
unit A uses unit B when a file of A includes B's header. A cycle of uses means that a handler
includes the window that dispatches to it, which the layering of the front end forbids.
Run with the repository's root and the folders to check: include_graph_test.py ROOT ui core
"""

import os
import re
import sys
import tempfile
import unittest

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit_graph(root, folder):
    """Maps every unit of root/folder to the set of units of the same folder it includes."""
    graph = {}
    directory = os.path.join(root, folder)
    for name in sorted(os.listdir(directory)):
        stem, extension = os.path.splitext(name)
        if extension not in (".h", ".cpp"):
            continue
        uses = graph.setdefault(stem, set())
        with open(os.path.join(directory, name), encoding="utf-8") as source:
            for included in INCLUDE.findall(source.read()):
                head, _, tail = included.rpartition("/")
                if head == folder and tail.endswith(".h") and tail[:-2] != stem:
                    uses.add(tail[:-2])
    return graph


def find_cycle(graph):
    """One cycle of the graph as the list of its units, first unit repeated at the end; None
    when the graph has no cycle."""
    state = {}  # unit -> "open" while on the path, "done" once all its uses are walked
    path = []

    def walk(unit):
        state[unit] = "open"
        path.append(unit)
        for used in sorted(graph.get(unit, ())):
            if state.get(used) == "open":
                return path[path.index(used):] + [used]
            if used not in state:
                cycle = walk(used)
                if cycle:
                    return cycle
        path.pop()
        state[unit] = "done"
        return None

    for unit in sorted(graph):
        if unit not in state:
            cycle = walk(unit)
            if cycle:
                return cycle
    return None


class IncludeGraph(unittest.TestCase):
    root = None
    folders = []

    def test_the_folders_have_no_cycle(self):
        for folder in self.folders:
            with self.subTest(folder=folder):
                graph = unit_graph(self.root, folder)
                self.assertTrue(graph, f"no sources found in {folder}")
                cycle = find_cycle(graph)
                self.assertIsNone(cycle, f"{folder}: " + " -> ".join(cycle or []))

    def test_a_cycle_is_found_through_headers_and_sources(self):
        # Each case: the files of a small folder "ui" and the cycle the check must report.
        cases = [
            ({"main.h": "", "main.cpp": '#include "ui/main.h"\n#include "ui/drag.h"\n',
              "drag.h": "", "drag.cpp": '#include "ui/drag.h"\n#include "ui/main.h"\n'},
             ["drag", "main", "drag"]),
            ({"a.h": '#include "ui/b.h"\n', "b.h": '#include "ui/c.h"\n',
              "c.cpp": '#include "ui/c.h"\n  #  include "ui/a.h"\n'},
             ["a", "b", "c", "a"]),
            ({"main.h": '#include <windows.h>\n#include "core/game.h"\n#include "ui/state.h"\n',
              "main.cpp": '#include "ui/main.h"\n#include "ui/drag.h"\n',
              "drag.cpp": '#include "ui/state.h"\n', "state.h": '#include "core/game.h"\n'},
             None),
            ({"view.h": '#include "other/view.h"\n', "view.cpp": '#include "ui/view.h"\n'},
             None),
        ]
        for files, expected in cases:
            with self.subTest(files=sorted(files)), tempfile.TemporaryDirectory() as root:
                os.mkdir(os.path.join(root, "ui"))
                for name, text in files.items():
                    with open(os.path.join(root, "ui", name), "w", encoding="utf-8") as out:
                        out.write(text)
                self.assertEqual(find_cycle(unit_graph(root, "ui")), expected)


if __name__ == "__main__":
    IncludeGraph.root = sys.argv[1]
    IncludeGraph.folders = sys.argv[2:]
    unittest.main(argv=sys.argv[:1])
