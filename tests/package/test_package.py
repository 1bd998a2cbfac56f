#!/usr/bin/env python3
"""The Debian package: packs the build tree, unpacks the package into a temporary root, checks what it
installs, and starts the unpacked program as an installed copy starts: from a folder it cannot write to,
with a fresh home, on an X server of its own.

    test_package.py --build DIR --cpack CPACK --app-id ID --version VERSION --parts DIR --artefacts DIR

--parts is the program's private folder of parts, relative to the folder of the installed program.
"""

import argparse
import os
import pwd
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

from harness import CaseFailed, Session  # noqa: E402

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# Loaded at run time, so dpkg-shlibdeps cannot find them; and some that it must find in the program and in
# the sound module.
RUNTIME_DEPENDS = ("qt6-qpa-plugins", "libpulse0", "qt6-translations-l10n", "fonts-liberation2")
LINKED_DEPENDS = ("libqt6widgets6", "libc6", "libqt6multimedia6", "libical3")
SOUND_MODULE = "stickora-sound.so"
TASK_MANAGER = "Menedżer zadań"
WELCOME = "Stickora"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def expect(condition, expected, saw):
    if not condition:
        raise CaseFailed(f"expected {expected}; saw {saw}")


def run(args, **kwargs):
    tool = shutil.which(args[0])
    if tool is None:
        raise CaseFailed(f"{args[0]} is not installed (scripts/setup.sh installs it)")
    return subprocess.run([tool, *args[1:]], capture_output=True, text=True, timeout=240, **kwargs)


def build_package(args, work):
    out = work / "out"
    packed = run([args.cpack, "--config", str(Path(args.build) / "CPackConfig.cmake"), "-B", str(out)])
    expect(packed.returncode == 0, "cpack to succeed", packed.stdout + packed.stderr)
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    deb = out / f"stickora_{args.version}_{arch}.deb"
    expect(deb.is_file(), f"the package {deb.name}", sorted(p.name for p in out.glob("*.deb")))
    return deb


def check_control(deb, version):
    fields = {}
    for name in ("Package", "Version", "Depends", "Suggests"):
        fields[name] = run(["dpkg-deb", "-f", str(deb), name]).stdout.strip()
    expect(fields["Package"] == "stickora" and fields["Version"] == version,
           f"package stickora {version}", f"{fields['Package']} {fields['Version']}")
    depends = {alternative.split()[0] for alternative in fields["Depends"].replace("|", ",").split(",")
               if alternative.strip()}
    missing = [name for name in RUNTIME_DEPENDS + LINKED_DEPENDS if name not in depends]
    expect(not missing, "the package to depend on " + ", ".join(RUNTIME_DEPENDS + LINKED_DEPENDS),
           f"Depends: {fields['Depends']}")
    # GNOME users get the tray icon through the extension that is a StatusNotifier host.
    expect("gnome-shell-extension-appindicator" in fields["Suggests"],
           "the package to suggest gnome-shell-extension-appindicator", f"Suggests: {fields['Suggests']}")


def png_size_and_ink(path):
    """Width and height of a PNG file, and whether an 8-bit RGBA image has any pixel that is not fully
    transparent black (None for other kinds of image)."""
    data = path.read_bytes()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} to be a PNG file", data[:8])
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    if (depth, colour) != (8, 6):
        return width, height, None
    rows = zlib.decompress(compressed)
    stride = 1 + width * 4
    # Every filter turns an all-zero image into all-zero bytes, so the filter byte of each row is skipped.
    ink = any(rows[row * stride + 1:(row + 1) * stride].strip(b"\0") for row in range(height))
    return width, height, ink


def check_files(root, app_id, parts):
    usr = root / "usr"
    outside = sorted(str(p.relative_to(root)) for p in root.iterdir() if p.name != "usr")
    expect(not outside, "every file under /usr", outside)
    program = usr / "bin" / "stickora"
    expect(program.is_file() and os.access(program, os.X_OK), f"the program at {program}", "none")
    # Where the installed program looks for its sound module at the first alert.
    module = (program.parent / parts / SOUND_MODULE).resolve()
    expect(module.is_file() and module.is_relative_to(usr), f"the sound module at {module.relative_to(root)}",
           sorted(str(p.relative_to(root)) for p in root.rglob(SOUND_MODULE)))

    launcher = usr / "share" / "applications" / f"{app_id}.desktop"
    expect(launcher.is_file(), f"the launcher entry {launcher.name}", "none")
    validated = run(["desktop-file-validate", str(launcher)])
    expect(validated.returncode == 0 and not (validated.stdout + validated.stderr).strip(),
           "desktop-file-validate to pass silently", validated.stdout + validated.stderr)
    lines = launcher.read_text(encoding="utf-8").splitlines()
    for line in ("Name=Stickora", "Exec=stickora", f"Icon={app_id}", "Categories=Utility;"):
        expect(line in lines, f"the line {line!r} in the launcher entry", lines)
    expect(any(line.startswith("Comment=") and "przypomnienia" in line for line in lines),
           "a Polish Comment in the launcher entry", lines)

    metainfo = usr / "share" / "metainfo" / f"{app_id}.metainfo.xml"
    expect(metainfo.is_file(), f"the metadata {metainfo.name}", "none")
    validated = run(["appstreamcli", "validate", "--no-net", "--no-color", str(metainfo)])
    expect(validated.returncode == 0, "appstreamcli validate to pass", validated.stdout + validated.stderr)
    component = ElementTree.parse(metainfo).getroot()
    expect(component.findtext("id") == app_id, f"the component id {app_id}", component.findtext("id"))
    expect(component.findtext("launchable") == f"{app_id}.desktop", "the launcher as the launchable",
           component.findtext("launchable"))
    for tag in ("summary", "description/p"):
        languages = {element.get(XML_LANG, "pl") for element in component.findall(tag)}
        expect({"pl", "en"} <= languages, f"{tag} in Polish and English", languages)
    images = [image.text for image in component.findall("screenshots/screenshot/image")]
    expect(any(image and image.endswith("/taskmgr.png") for image in images), "a screenshot of the task manager",
           images)
    releases = [release.get("version") for release in component.findall("releases/release")]
    expect("2.0" in releases, "release 2.0 in the metadata", releases)

    for edge in ICON_SIZES:
        icon = usr / "share" / "icons" / "hicolor" / f"{edge}x{edge}" / "apps" / f"{app_id}.png"
        expect(icon.is_file(), f"the {edge} px icon at {icon.relative_to(root)}", "none")
        width, height, ink = png_size_and_ink(icon)
        expect((width, height) == (edge, edge), f"the {edge} px icon to be {edge}x{edge}", f"{width}x{height}")
        expect(ink is not False, f"the {edge} px icon to show something", "a blank picture")

    manual = usr / "share" / "man" / "man1" / "stickora.1.gz"
    expect(manual.is_file(), "the manual page stickora.1.gz", "none")
    shown = run(["man", "--warnings", "-l", str(manual)], env={**os.environ, "MANWIDTH": "100", "LANG": "C.UTF-8"})
    expect(shown.returncode == 0 and not shown.stderr.strip(), "the manual page to format without warnings",
           shown.stderr)
    for word in ("STICKORA_HOME", "XDG_DATA_HOME", "Dane", "list.dat"):
        expect(word in shown.stdout, f"{word} in the manual page", shown.stdout[:400])

    docs = usr / "share" / "doc" / "stickora"
    for name in ("copyright", "changelog.gz"):
        expect((docs / name).is_file(), f"{name} in {docs.relative_to(root)}", "none")


def closed_port():
    """A port on 127.0.0.1 where nothing listens."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def check_version_helper(root, parts):
    """The update check's helper lies where the installed program looks for it, and runs there: against a
    closed port it says why it found no version and ends with its failure code."""
    helper = (root / "usr" / "bin" / parts / "stickora-version-check").resolve()
    expect(helper.is_file() and os.access(helper, os.X_OK), f"the version-check helper at {helper}", "none")
    url = f"http://127.0.0.1:{closed_port()}/projekty/wersje/stickora.txt"
    checked = subprocess.run([str(helper), url, "5000"], capture_output=True, text=True, timeout=60)
    expect(checked.returncode == 1 and checked.stdout.strip(), "the helper to fail with a message",
           f"exit code {checked.returncode}, output {checked.stdout!r} {checked.stderr!r}")


def check_lintian(deb, artefacts):
    report = run(["lintian", "--no-tag-display-limit", str(deb)])
    (artefacts / "package-lintian.txt").write_text(report.stdout + report.stderr, encoding="utf-8")
    errors = [line for line in report.stdout.splitlines() if line.startswith("E:")]
    expect(not errors and report.returncode in (0, 1) and "internal error" not in report.stderr,
           "lintian to report no errors", "\n".join(errors) or report.stderr)
    warnings = [line for line in report.stdout.splitlines() if line.startswith("W:")]
    print("lintian warnings:" + "".join("\n  " + line for line in warnings) if warnings else "lintian: no warnings")


def unprivileged_runner():
    """The command words that run a program without the power to write where its permissions forbid it.
    Root writes into any folder, whatever its mode, so root hands the program to the user nobody."""
    if os.geteuid() != 0:
        return (), None
    nobody = pwd.getpwnam("nobody")
    setpriv = shutil.which("setpriv")
    if setpriv is None:
        raise CaseFailed("setpriv is not installed (Debian package util-linux)")
    return (setpriv, f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups", "--"), nobody


def hand_over(folder, user):
    for path in [folder, *folder.rglob("*")]:
        os.chown(path, user.pw_uid, user.pw_gid)


def start_installed_copy(root, app_id, artefacts):
    program = root / "usr" / "bin" / "stickora"
    bin_dir = program.parent
    bin_dir.chmod(0o555)
    prefix, user = unprivileged_runner()
    probe = subprocess.run([*prefix, "touch", str(bin_dir / "probe")], capture_output=True, timeout=20)
    expect(probe.returncode != 0, f"{bin_dir} to be closed to the program, as /usr/bin is", "a file written there")

    with Session(program, artefacts, "package") as s:
        if user is not None:
            hand_over(s.home, user)
        # No STICKORA_HOME: the program chooses its data folder by itself.
        process = s.start_program(prefix, STICKORA_HOME=None)
        s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager window at the first start",
                   watch=process)
        s.wait_for(lambda: s.find_windows(name=WELCOME), "the welcome message at the first start", watch=process)
        s.screenshot("first-start")
        data = s.home / "data" / "stickora" / "Dane"
        expect(data.is_dir(), f"the data folder {data}", sorted(str(p) for p in (s.home / "data").rglob("*")))
        expect(sorted(p.name for p in bin_dir.iterdir()) == ["stickora"], f"nothing new in {bin_dir}",
               sorted(p.name for p in bin_dir.iterdir()))
        entry = s.autostart_dir / "stickora.desktop"
        expect(entry.is_file(), f"the autostart entry {entry}", "none")
        lines = entry.read_text(encoding="utf-8").splitlines()
        for line in (f"Exec={program}", f"Icon={app_id}"):
            expect(line in lines, f"the line {line!r} in the autostart entry", lines)
        expect(process.poll() is None, "the program to keep running", f"exit code {process.returncode}")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--build", "--cpack", "--app-id", "--version", "--parts", "--artefacts"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    artefacts = Path(args.artefacts)
    work = Path(tempfile.mkdtemp(prefix="stickora-package-"))
    try:
        # The unpacked program must be reachable for a user other than the one who unpacks it.
        work.chmod(0o755)
        deb = build_package(args, work)
        check_control(deb, args.version)
        root = work / "root"
        unpacked = run(["dpkg-deb", "-x", str(deb), str(root)])
        expect(unpacked.returncode == 0, "dpkg-deb -x to unpack the package", unpacked.stderr)
        check_files(root, args.app_id, args.parts)
        check_version_helper(root, args.parts)
        artefacts.mkdir(parents=True, exist_ok=True)
        check_lintian(deb, artefacts)
        start_installed_copy(root, args.app_id, artefacts)
    except CaseFailed as failure:
        print(f"FAILED package: {failure}")
        print(f"screenshots and logs: {artefacts / 'package'}")
        return 1
    finally:
        if (work / "root" / "usr" / "bin").exists():
            (work / "root" / "usr" / "bin").chmod(0o755)
        shutil.rmtree(work, ignore_errors=True)
    print("PASSED package")
    return 0


if __name__ == "__main__":
    sys.exit(main())
