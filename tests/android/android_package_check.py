#!/usr/bin/env python3
"""Checks the Android application's files against each other, since no Android SDK here builds
them: the manifest and the provider paths parse; the activity the manifest launches is a source of
ours that subclasses SDL's activity; the provider's authority is the one the platform code asks
for, and its paths file exists and shares the files folder the packages are saved in; the host
calls' permissions are asked for; only the Android-only folder touches android.* types; and every
Android-only source parses (with JAVA given, through tests/android/JavaSyntax.java).

Usage: android_package_check.py ROOT [JAVA]
"""

import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

A = "{http://schemas.android.com/apk/res/android}"
PACKAGE = "com.velmora.hivewarden.android"


def main():
    root = os.path.abspath(sys.argv[1])
    java = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else None
    main_dir = os.path.join(root, "android", "src", "main")
    java_dir = os.path.join(main_dir, "java")
    device_dir = os.path.join(java_dir, *PACKAGE.split("."), "device")
    faults = []

    def source_of(class_name):
        return os.path.join(java_dir, *class_name.split(".")) + ".java"

    def read(path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    manifest = ET.parse(os.path.join(main_dir, "AndroidManifest.xml")).getroot()
    if manifest.get("package") != PACKAGE:
        faults.append("the manifest's package is %r, the host classes' is %r" % (manifest.get("package"), PACKAGE))
    permissions = {p.get(A + "name") for p in manifest.iter("uses-permission")}
    for needed in ("android.permission.INTERNET", "android.permission.VIBRATE",
                   "android.permission.REQUEST_INSTALL_PACKAGES"):
        if needed not in permissions:
            faults.append("the manifest does not ask for " + needed)

    launchers = []
    for activity in manifest.iter("activity"):
        name = activity.get(A + "name", "")
        full = PACKAGE + name if name.startswith(".") else name
        actions = {a.get(A + "name") for a in activity.iter("action")}
        if "android.intent.action.MAIN" in actions:
            launchers.append(full)
        path = source_of(full)
        if not os.path.exists(path):
            faults.append("the manifest names %s, which has no source %s" % (full, path))
        elif not re.search(r"\bclass\s+%s\s+extends\s+SDLActivity\b" % re.escape(full.rsplit(".", 1)[1]), read(path)):
            faults.append("%s does not extend SDLActivity" % full)
    if len(launchers) != 1:
        faults.append("the manifest launches %d activities, not one" % len(launchers))

    providers = list(manifest.iter("provider"))
    platform = read(os.path.join(device_dir, "AndroidPlatform.java"))
    asked = re.search(r'PACKAGE_AUTHORITY\s*=\s*"([^"]+)"', platform)
    if len(providers) != 1:
        faults.append("the manifest has %d providers, not one" % len(providers))
    else:
        provider = providers[0]
        if not asked or provider.get(A + "authorities") != asked.group(1):
            faults.append("the provider's authority %r is not the one AndroidPlatform asks for (%s)"
                          % (provider.get(A + "authorities"), asked.group(1) if asked else "none"))
        if provider.get(A + "exported") != "false" or provider.get(A + "grantUriPermissions") != "true":
            faults.append("the provider must be unexported and grant per address")
        resources = [m.get(A + "resource", "") for m in provider.iter("meta-data")
                     if m.get(A + "name") == "android.support.FILE_PROVIDER_PATHS"]
        if len(resources) != 1 or not resources[0].startswith("@xml/"):
            faults.append("the provider names no paths file")
        else:
            paths_file = os.path.join(main_dir, "res", "xml", resources[0][len("@xml/"):] + ".xml")
            if not os.path.exists(paths_file):
                faults.append("the provider's paths file %s is missing" % paths_file)
            else:
                paths = ET.parse(paths_file).getroot()
                shared = [p.get("path") for p in paths if p.tag == "files-path"]
                if "getFilesDir()" not in platform or not any(p in (".", "./", "") for p in shared):
                    faults.append("the paths file does not share the files folder the packages are saved in")
                if any(p.tag != "files-path" for p in paths):
                    faults.append("the paths file shares more than the files folder")

    device_sources = []
    for folder, _, names in os.walk(java_dir):
        for name in sorted(names):
            if not name.endswith(".java"):
                continue
            path = os.path.join(folder, name)
            touches_framework = re.search(r"^import\s+(android|androidx)\.", read(path), re.M)
            if os.path.commonpath([path, device_dir]) == device_dir:
                device_sources.append(path)
            elif touches_framework:
                faults.append("%s uses the framework outside the Android-only folder" % path)
    if not device_sources:
        faults.append("no Android-only sources in " + device_dir)
    elif java:
        parsed = subprocess.run([java, os.path.join(root, "tests", "android", "JavaSyntax.java")] + device_sources,
                                capture_output=True, text=True)
        sys.stdout.write(parsed.stdout)
        if parsed.returncode != 0:
            faults.append("the Android-only sources do not parse:\n" + parsed.stderr)

    for fault in faults:
        print("android package: " + fault)
    print("android package: %d checks failed" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
