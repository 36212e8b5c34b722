#!/usr/bin/env python3
"""Fails when a source folder includes a header from a folder it may not depend on.

Dependencies point one way: each layer may include its own folder and the layers listed for
it. The screen interfaces (screens) are abstract classes over show types, so the components
below the controller may call them; nothing in them reaches further up. Within the screen
folders the views have a row of their own (see VIEW_ROWS), decided by what the file's classes
derive from, not by their names. Includes in quotes and in angle
brackets both count when they name a header under src; system headers such as <net/if.h>
name none.
"""
import pathlib
import re
import sys

PLATFORM_BASE = {"platform/foundation"}
PLATFORM = PLATFORM_BASE | {"platform/net", "platform/midi", "platform/security",
                            "platform/audio", "platform/http", "platform/uikit"}
BELOW_SHOW = (PLATFORM - {"platform/uikit"}) | {"artnet"}
SHOW = BELOW_SHOW | {"show"}
INTERFACES = SHOW | {"screens"}
ENGINE = INTERFACES | {"engine"}
NET = ENGINE | {"net"}
COMPONENTS = NET | {"remote", "audio"}
# The file-sharing servers: headless, beside the components; the file screens run them.
SHARING = SHOW | PLATFORM - {"platform/uikit"}
CORE = COMPONENTS | {"core"}
WIDGETS = CORE | {"platform/uikit", "widgets"}
SCREENS = WIDGETS | {"sharing", "mixer", "cues", "patch", "prefs", "files", "audio/screens"}
# The channel box grids, shared by the patch editor and the input monitor.
CHANNEL_GRIDS = {"patch/grid"}

# folder -> folders (besides itself) whose headers it may include
ALLOWED = {
    "platform/foundation": set(),
    "platform/net": PLATFORM_BASE,
    "platform/midi": PLATFORM_BASE,
    "platform/security": PLATFORM_BASE,
    "platform/audio": PLATFORM_BASE,
    "platform/http": PLATFORM_BASE,
    "platform/uikit": PLATFORM_BASE,
    "artnet": PLATFORM - {"platform/uikit"},
    "show": BELOW_SHOW,
    "screens": SHOW,
    "engine": INTERFACES,
    "net": ENGINE,
    "remote": NET,
    "audio": NET,
    "sharing": SHARING,
    "core": COMPONENTS,
    "widgets": CORE | {"platform/uikit"},
    "mixer": SCREENS - {"mixer", "cues", "patch", "prefs", "files"},
    "cues": SCREENS - {"mixer", "cues", "patch", "prefs", "files"},
    "patch/grid": WIDGETS,
    "patch": (SCREENS - {"mixer", "cues", "patch", "prefs", "files"}) | CHANNEL_GRIDS,
    "prefs": (SCREENS - {"mixer", "cues", "patch", "prefs", "files"}) | CHANNEL_GRIDS,
    "files": SCREENS - {"mixer", "cues", "patch", "prefs", "files"},
    "audio/screens": SCREENS - {"mixer", "cues", "patch", "prefs", "files", "audio/screens"},
    "shell": SCREENS | CHANNEL_GRIDS,
    "app": SCREENS | CHANNEL_GRIDS | {"shell"},
}

# The views of the screen folders (the files that declare a view or a view controller, or define
# members of one) show what they are given and post what the operator asks. They may not include the engine's
# headers nor those of the remote components that hold and change the console's state; only the
# folder's presenters, assemblies, hosts and observers, which are handed those, may. (The
# MIDI source selection, the MIDI map store and the learn panels publish the names of their
# topics, settings and map files, which views read; they are not in the list.)
SCREEN_FOLDERS = {"widgets", "mixer", "cues", "patch/grid", "patch", "prefs", "files", "audio/screens", "shell"}
VIEW_ROWS = {folder: ALLOWED[folder] - {"engine"} for folder in SCREEN_FOLDERS}
REMOTE_STATE = {f"remote/{name}.h" for name in (
    "CommandDispatcher", "MIDIInputController", "MIDIInputReceiver", "MIDILearn", "MIDIMapActions",
    "MIDIShowControl", "OSCClient", "OSCInputController", "RemoteControlOwner", "RemoteCueControl",
    "RemoteStackControl", "RemoteTrackControl", "TrackDetailFollow")}
# A class is a view when it derives, directly or through the tree's own classes, from one of these.
VIEW_BASES = {"QWidget", "View", "ViewController"}

CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^{;]+)\{", re.MULTILINE)
TEMPLATE_ARGUMENTS = re.compile(r"<[^<>]*>")
MEMBER_DEFINITION = re.compile(r"^(?:[\w:<>,*&]+[ *&]+)*?(\w+)::~?\w+\(", re.MULTILINE)
# The screen folders' assemblies are handed the controller's parts (core/ControllerParts.h),
# never the controller itself nor its output controller, whose commands they get through the
# parts; the main window is handed none of them, so it includes no core header and reads no
# engine or remote state either.
CONTROLLER = {"core/OstrellaAppDelegate.h", "core/OutputController.h"}
WINDOW = {"shell/MainWindow.h", "shell/MainWindow.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]', re.MULTILINE)


def layer_of(folder):
    """The most specific layer a folder (relative to src) belongs to."""
    parts = folder.split("/")
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in ALLOWED:
            return candidate
    return None


def base_names(base_list):
    """The class names in a base list, without access, templates' arguments or namespaces."""
    while TEMPLATE_ARGUMENTS.search(base_list):
        base_list = TEMPLATE_ARGUMENTS.sub("", base_list)
    return {base.split()[-1].split("::")[-1] for base in base_list.split(",") if base.strip()}


def view_classes(sources):
    """Every class in the sources that derives from a view base."""
    bases = {}
    for text in sources.values():
        for name, base_list in CLASS.findall(text):
            bases.setdefault(name, set()).update(base_names(base_list))
    views = set(VIEW_BASES)
    grown = True
    while grown:
        found = {name for name, parents in bases.items() if parents & views} - views
        views |= found
        grown = bool(found)
    return views


def is_view_file(path, text, views):
    """Whether a file holds a view: the class it is named after, one it declares or one whose
    members it defines."""
    named = {path.stem} | {name for name, _ in CLASS.findall(text)} | set(MEMBER_DEFINITION.findall(text))
    return bool(named & views)


def row_of(own, path, text, views):
    """The row a file answers to: its layer's, or its folder's views' row."""
    if own in VIEW_ROWS and is_view_file(path, text, views):
        return f"{own} views", VIEW_ROWS[own], REMOTE_STATE
    return own, ALLOWED[own], set()


def past_the_door(file, own, header):
    """Why a screen folder's file may not include the header, or None."""
    if file in WINDOW and (header.startswith(("core/", "engine/")) or header in REMOTE_STATE):
        return f"{file}: the main window may not include \"{header}\""
    if own in SCREEN_FOLDERS and header in CONTROLLER:
        return f"{file}: {own} is handed the controller's parts, not \"{header}\""
    return None


def violations(src):
    sources = {path: path.read_text(errors="replace") for path in sorted(src.rglob("*"))
               if path.suffix in (".h", ".cpp")}
    views = view_classes(sources)
    for path, text in sources.items():
        own = layer_of(str(path.parent.relative_to(src)))
        if own is None:
            yield f"{path.relative_to(src)}: folder has no row in the layer table"
            continue
        row, allowed, forbidden = row_of(own, path, text, views)
        for header in INCLUDE.findall(text):
            if "/" not in header or not (src / header).is_file():
                continue
            target = layer_of(str(pathlib.PurePosixPath(header).parent))
            if target is None or (target != own and target not in allowed) or header in forbidden:
                yield f"{path.relative_to(src)}: {row} may not include \"{header}\""
            elif door := past_the_door(path.relative_to(src).as_posix(), own, header):
                yield door


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = list(violations(src))
    for line in found:
        print(line)
    print(f"{len(found)} include(s) against the layer table")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
