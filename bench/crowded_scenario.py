#!/usr/bin/env python3
"""Writes a scenario with COUNT status items (for panel_frames.sh): 20 items to an application, each
with a name of its own, so that a digit typed into the shelf's search keeps some of them and drops the
rest. Onboarding is done, so that the shelf is the only window to open.
    bench/crowded_scenario.py COUNT OUT.json"""
import json
import sys

count, out = int(sys.argv[1]), sys.argv[2]
per_app = 20
colours = ["#3B82F6", "#10B981", "#F59E0B", "#EF4444", "#8B5CF6", "#EC4899"]
glyphs = ["☁", "♫", "⚡", "✉", "★", "☂", "A", "7"]
apps = []
for first in range(0, count, per_app):
    number = first // per_app
    bundle = f"com.example.app{number:04d}"
    apps.append({
        "pid": 1000 + number, "bundleIdentifier": bundle, "name": f"Application {number:04d}",
        "bundlePath": f"/Applications/Application{number:04d}.app",
        "items": [{"identifier": f"item{i:04d}", "description": f"Status {i:04d}", "width": 24,
                   "glyph": glyphs[i % len(glyphs)], "color": colours[i % len(colours)]}
                  for i in range(first, min(first + per_app, count))]})
# The default shelves, the items sorted onto them as a user with this many would have them: a few in
# the menu bar, the rest spread over the hidden and the custom shelves.
layout = json.load(open("scenarios/default.json"))["layoutFile"]
shelves = ["hidden", "ai-agents", "utilities"]
layout["assignments"] = {}
for app in apps:
    for item in app["items"]:
        number = int(item["identifier"][4:])
        layout["assignments"][f"{app['bundleIdentifier']}::{item['identifier']}"] = {
            "id": {"bundleIdentifier": app["bundleIdentifier"], "itemKey": item["identifier"]},
            "shelfID": "always-visible" if number < 4 else shelves[number % len(shelves)],
            "sortOrder": number, "lastKnownAppName": app["name"], "bundleIdentifier": app["bundleIdentifier"]}
# The wait is for tuckbay-sim, whose menu bar then shows the hiding in place; the program tuckbay drops it.
json.dump({"apps": apps, "layoutFile": layout, "steps": [{"wait": 5}]}, open(out, "w"))
