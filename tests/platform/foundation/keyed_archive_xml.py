#!/usr/bin/env python3
"""A keyed archive as an XML property list, as another tool writes one (UIDs as CF$UID
dictionaries). Run as a program, it turns the binary archive on standard input into XML on
standard output.
"""
import plistlib
import sys


def xml_form(value):
    if isinstance(value, plistlib.UID):
        return {"CF$UID": value.data}
    if isinstance(value, dict):
        return {key: xml_form(item) for key, item in value.items()}
    if isinstance(value, list):
        return [xml_form(item) for item in value]
    return value


if __name__ == "__main__":
    archive = plistlib.loads(sys.stdin.buffer.read())
    sys.stdout.buffer.write(plistlib.dumps(xml_form(archive), fmt=plistlib.FMT_XML))
