#!/usr/bin/env python3
"""Runs the layer table over scratch trees: a screen folder's file answers to the views' row
when its class derives from a view or a view controller, whatever the file is called."""
import pathlib
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

# Headers the scratch files include; their content does not matter, only that they exist.
HEADERS = ("engine/OutputState.h", "remote/OSCClient.h", "platform/uikit/View.h", "core/OutputController.h")

# (case, files of the scratch tree, the violations the layer table must report)
CASES = [
    ("a view whose name lacks View", {
        "mixer/LevelStrip.h": '#include "engine/OutputState.h"\n'
                              '#include "platform/uikit/View.h"\n'
                              "class LevelStrip : public View {};\n",
    }, ['mixer/LevelStrip.h: mixer views may not include "engine/OutputState.h"']),
    ("a view through another class of the tree, its .cpp", {
        "shell/Strip.h": "class Strip : public View {};\n",
        "shell/LevelStrip.h": '#include "shell/Strip.h"\nclass LevelStrip final : public Strip {};\n',
        "shell/LevelStrip.cpp": '#include "shell/LevelStrip.h"\n#include "remote/OSCClient.h"\n',
    }, ['shell/LevelStrip.cpp: shell views may not include "remote/OSCClient.h"']),
    ("a view controller defined in another class's file", {
        "cues/Sheets.cpp": '#include "engine/OutputState.h"\n'
                           "namespace {\nclass LevelSheet : public ViewController {};\n}\n"
                           "Sheets::Sheets() {}\n",
    }, ['cues/Sheets.cpp: cues views may not include "engine/OutputState.h"']),
    ("a presenter and a delegate that say View in their names", {
        "mixer/LevelViewPresenter.cpp": '#include "engine/OutputState.h"\n'
                                        "LevelViewPresenter::LevelViewPresenter() {}\n",
        "mixer/LevelViewDelegate.h": '#include "engine/OutputState.h"\nclass LevelViewDelegate {};\n',
    }, []),
    ("a presenter that reaches past the parts to the output controller", {
        "shell/LevelPresenter.cpp": '#include "core/OutputController.h"\n',
    }, ['shell/LevelPresenter.cpp: shell is handed the controller\'s parts, not "core/OutputController.h"']),
    ("the main window reaching into the core", {
        "shell/MainWindow.cpp": '#include "core/OutputController.h"\n',
    }, ['shell/MainWindow.cpp: the main window may not include "core/OutputController.h"']),
]


def violations_in(files):
    with tempfile.TemporaryDirectory() as scratch:
        src = pathlib.Path(scratch)
        for name, text in [(header, "") for header in HEADERS] + list(files.items()):
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        return list(check_layers.violations(src))


# A real view of the tree whose name lacks View, given a scratch engine include.
REAL_VIEW = "mixer/MixerLabel.h"
SCRATCH_INCLUDE = '#include "engine/OutputState.h"\n'


def new_violations_with_scratch_include(src):
    """What the table reports of a copy of the tree beyond the tree's own, once the real view
    includes an engine header."""
    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch) / "src"
        shutil.copytree(src, copy)
        view = copy / REAL_VIEW
        view.write_text(SCRATCH_INCLUDE + view.read_text())
        return sorted(set(check_layers.violations(copy)) - set(check_layers.violations(src)))


def main():
    failed = 0
    for case, files, expected in CASES:
        found = violations_in(files)
        if found != expected:
            failed += 1
            print(f"{case}: expected {expected}, found {found}")
    print(f"{len(CASES) - failed} of {len(CASES)} scratch trees judged as expected")
    if len(sys.argv) > 1:
        expected = [f'{REAL_VIEW}: mixer views may not include "engine/OutputState.h"']
        found = new_violations_with_scratch_include(pathlib.Path(sys.argv[1]))
        if found != expected:
            failed += 1
            print(f"{REAL_VIEW} with a scratch engine include: expected {expected}, found {found}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
