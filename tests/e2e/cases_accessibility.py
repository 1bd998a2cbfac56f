"""End-to-end case of what a screen reader finds: the accessibility tree read over AT-SPI, on an accessibility
bus of the case's own, by the system's Python with python3-pyatspi."""

import json
import subprocess
from pathlib import Path

from cases import SEARCH_ROW
from cases_reminders import POPUP_SIZE, prepare, windows_of_size, write_list, write_reminder
from cases_sysactions import DUE, START, open_task_manager

HERE = Path(__file__).parent
SYSTEM_PYTHON = "/usr/bin/python3"
APPLICATION = "Stickora 2.0"

TASK_MANAGER_BUTTONS = ["Notatka tekstowa", "Notatka z terminem", "Notatka z listą zadań", "Przypomnienie",
                        "Akcja systemowa", "Edytuj zadanie", "Usuń zaznaczone", "Wykonaj teraz", "Kosz",
                        "Napisz do autora", "Strona domowa projektu", "Zamknij"]
EDITOR_BUTTONS = ["Zamknij", "Kolor", "Zapisz"]
POPUP_BUTTONS = ["Zamknij", "Odłóż"]
NOTE_BUTTONS = ["Edytuj notatkę", "Zamknij notatkę", "Pokaż nad oknami"]
CHECKLIST = "Notatka z listą zadań: Zakupy"


def start_accessibility_bus(s):
    """The accessibility bus of the case's session, as a desktop starts it; returns its address."""
    s.start_helper(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus-launcher")

    def address():
        answer = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                env=s.env(), capture_output=True, text=True, timeout=5)
        return answer.stdout.strip() if answer.returncode == 0 and answer.stdout.strip() else None

    return s.wait_for(address, "the accessibility bus on the session bus")


def read_tree(s, address):
    """Every object of the program's windows: name, role, checked state and the index path from the program."""
    answer = subprocess.run([SYSTEM_PYTHON, str(HERE / "atspi_tree.py"), APPLICATION],
                            env=s.env(AT_SPI_BUS_ADDRESS=address), capture_output=True, text=True, timeout=60)
    (s.artefacts / "atspi-tree.json").write_text(answer.stdout)
    if answer.returncode != 0:
        s.expect(False, "the tree read over AT-SPI", answer.stderr[-2000:])
    return json.loads(answer.stdout)


def windows(tree):
    """The objects inside each window, by the window's name (windows of one name together)."""
    names = {node["path"][0]: node.get("name", "") for node in tree if len(node.get("path", [])) == 1}
    inside = {}
    for node in tree:
        path = node.get("path", [])
        if len(path) > 1 and path[0] in names:
            inside.setdefault(names[path[0]], []).append(node)
    return inside


def names_of(nodes, role):
    return [n["name"] for n in nodes if n.get("role") == role and n.get("showing")]


def accessibility_tree(s):
    """With the task manager, a text note editor, a reminder's pop-up and a checklist note open, a screen
    reader finds every button of each by its Polish name and role, the pop-up as an alert, and the checklist's
    items as check boxes with their ticks."""
    prepare(s)
    write_reminder(s, "301.dat", DUE.strftime("%d.%m.%Y"), DUE.strftime("%H:%M"), message="Zadzwonić do mamy")
    (s.data_dir / "302.dat").write_bytes(
        ("Notatka z listą zadań\r\n40\r\n40\r\n203\r\n175\r\nFAFF95\r\nZakupy\r\n"
         "0\r\nchleb\r\n-1\r\nmasło\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n").encode("utf-8"))
    write_list(s, ["301.dat", "302.dat"])
    address = start_accessibility_bus(s)
    s.start_program(at=START, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    client = open_task_manager(s)
    s.click(client[0] + 29 + 99, client[1] + SEARCH_ROW + 297 + 19)  # "Notatka tekstowa"
    s.wait_for(lambda: s.find_windows(name="Notatka tekstowa"), "the text note editor")
    s.wait_for(lambda: windows_of_size(s, POPUP_SIZE), "the reminder's pop-up at its minute", timeout=30)
    s.screenshot("windows")

    def with_popup():
        tree = read_tree(s, address)
        return tree if "Odłóż" in names_of(windows(tree).get("Przypomnienie", []), "push button") else None

    tree = s.wait_for(with_popup, "the pop-up's buttons in the accessibility tree", timeout=20)
    found = windows(tree)
    s.expect(set(found) >= {"Menedżer zadań", "Notatka tekstowa", "Przypomnienie", CHECKLIST},
             "the four windows by name", sorted(found))
    roles = {(n["name"], n["role"]) for n in tree if len(n.get("path", [])) == 1}
    s.expect({("Przypomnienie", "alert"), ("Menedżer zadań", "frame"), (CHECKLIST, "frame")} <= roles,
             "the pop-up an alert, the task manager and the note windows", sorted(roles))
    for window, buttons in (("Menedżer zadań", TASK_MANAGER_BUTTONS), ("Notatka tekstowa", EDITOR_BUTTONS),
                            ("Przypomnienie", POPUP_BUTTONS), (CHECKLIST, NOTE_BUTTONS)):
        seen = names_of(found.get(window, []), "push button")
        s.expect(all(name in seen for name in buttons), f"the buttons of {window!r}: {buttons}", seen)
    editor = found.get("Notatka tekstowa", [])
    s.expect("Kolor notatki" in names_of(editor, "text"), "the colour field by its name", names_of(editor, "text"))
    boxes = {n["name"]: n["checked"] for n in found.get(CHECKLIST, [])
             if n.get("role") == "check box" and n.get("showing")}
    s.expect(boxes == {"chleb": False, "masło": True}, "the checklist's items with their ticks", boxes)


CASES = {
    "accessibility_tree": accessibility_tree,
}
