#!/usr/bin/env python3
"""The include-layer check on small source trees: it passes a tree whose includes point
down and fails one with an upward include, including across the folders of general/ that
form a layer of their own (machine controls and screen capture sit above the process
runner and the records, below the probes).

    tests/layers/check_includes_test.py     (ctest: include_layers_check)
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check_includes.py"


def run_check(files: dict) -> subprocess.CompletedProcess:
    """Writes {relative path: included headers} under a fresh src/ and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for relative, includes in files.items():
            path = src / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{included}"\n' for included in includes), encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True, timeout=60)


# Headers every case may include; each exists in the tree of every case.
HEADERS = {
    "general/error.hpp": [],
    "record/record.hpp": [],
    "mac/utils/run_tool.hpp": [],
    "general/volume/volume_service.hpp": [],
    "mac/services/cpu/cpu_info_service.hpp": [],
    "invoke/dispatcher.hpp": [],
    "shell/path_scope.hpp": [],
}


class CheckIncludes(unittest.TestCase):
    def check(self, includer: str, included: str) -> subprocess.CompletedProcess:
        return run_check({**HEADERS, includer: [included]})

    def test_includes_that_point_down_or_sideways_pass(self):
        cases = [
            ("general/log.cpp", "general/error.hpp"),
            ("general/volume/volume_service.cpp", "mac/utils/run_tool.hpp"),
            ("general/screencapture/screen_capture_service.cpp", "record/record.hpp"),
            ("general/wifi_tools/wifi_join.cpp", "general/volume/volume_service.hpp"),
            ("mac/services/cpu/cpu_info_service.cpp", "general/volume/volume_service.hpp"),
            ("invoke/commands/control_commands.cpp", "general/volume/volume_service.hpp"),
            ("main.cpp", "shell/path_scope.hpp"),
            ("general/log.cpp", "generated/not_in_the_tree.hpp"),
        ]
        for includer, included in cases:
            with self.subTest(includer=includer, included=included):
                result = self.check(includer, included)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertIn("every include points down", result.stdout)

    def test_an_upward_include_fails_and_is_named(self):
        cases = [
            ("general/log.cpp", "mac/utils/run_tool.hpp", "mac/utils is above general"),
            ("general/log.cpp", "general/volume/volume_service.hpp", "general/volume is above general"),
            ("mac/utils/run_tool.cpp", "general/volume/volume_service.hpp", "general/volume is above mac/utils"),
            ("record/record_dump.hpp", "general/volume/volume_service.hpp", "general/volume is above record"),
            ("general/volume/volume_service.cpp", "mac/services/cpu/cpu_info_service.hpp",
             "mac/services is above general/volume"),
            ("general/screencapture/capture.cpp", "invoke/dispatcher.hpp", "invoke is above general/volume"),
            ("invoke/dispatcher.cpp", "shell/path_scope.hpp", "shell is above invoke"),
        ]
        for includer, included, reason in cases:
            with self.subTest(includer=includer, included=included):
                result = self.check(includer, included)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{includer} includes {included}: {reason}", result.stdout)
                self.assertIn("1 upward include(s)", result.stdout)

    def test_a_file_in_no_layer_fails(self):
        result = run_check({**HEADERS, "stray/thing.cpp": ["general/error.hpp"]})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("stray/thing.cpp: in no layer", result.stdout)


if __name__ == "__main__":
    unittest.main()
