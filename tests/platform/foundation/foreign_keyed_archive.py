#!/usr/bin/env python3
"""Writes a keyed archive the way another tool lays it out, to standard output.

The root is a "TestNode" with a string kept as an NSString record, numbers of each form, a
child reached twice, a list, a colour given only as NSRGB text, a date, a dictionary and
inline bytes. Argument "xml" writes an XML property list (UIDs as CF$UID dictionaries),
anything else a binary one.
"""
import plistlib
import sys

from keyed_archive_xml import xml_form

objects = ["$null"]


def add(value):
    objects.append(value)
    return plistlib.UID(len(objects) - 1)


def classed(name, *bases):
    return add({"$classname": name, "$classes": [name, *bases, "NSObject"]})


node_class = classed("TestNode")
array_class = classed("NSArray")
dictionary_class = classed("NSMutableDictionary", "NSDictionary")
string_class = classed("NSMutableString", "NSString")
color_class = classed("UIColor")
date_class = classed("NSDate")

child = add({"$class": node_class, "title": add("child")})
root = {
    "$class": node_class,
    "title": add({"$class": string_class, "NS.string": "Gr\u00fc\u00dfe"}),
    "count": add(-7),
    "ratio": add(0.25),
    "flag": True,
    "child": child,
    "again": child,
    "items": add({"$class": array_class, "NS.objects": [child, add(3)]}),
    "tint": add({"$class": color_class, "NSRGB": b"0.5 0.25 1\0"}),
    "when": add({"$class": date_class, "NS.time": 86400.5}),
    "map": add({"$class": dictionary_class, "NS.keys": [add("k")], "NS.objects": [add("v")]}),
    "blob": b"\x01\x02",
}
root_uid = add(root)
archive = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": root_uid}, "$objects": objects}


if len(sys.argv) > 1 and sys.argv[1] == "xml":
    sys.stdout.buffer.write(plistlib.dumps(xml_form(archive), fmt=plistlib.FMT_XML))
else:
    sys.stdout.buffer.write(plistlib.dumps(archive, fmt=plistlib.FMT_BINARY))
