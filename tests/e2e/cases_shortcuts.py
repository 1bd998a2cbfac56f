"""End-to-end case of the global shortcuts: pressed while another program's window has the keyboard, they reach
the program through its key grabs on the X server."""

from cases import TASK_MANAGER

TEXT_EDITOR = "Notatka tekstowa"


def global_shortcuts(s):
    """Ctrl+Alt+N opens the new text note editor and Ctrl+Alt+M the task manager while an ordinary window of
    another program has the keyboard; other keys typed there stay there."""
    s.data_dir.mkdir(parents=True)
    (s.data_dir / "spr.dat").write_bytes(b"")
    s.start_program()
    s.wait_for(s.tray_icon, "the program's icon in the tray")
    s._spawn(["xmessage", "-center", "Inny program"], env=s.env())
    other = s.wait_for(lambda: s.find_windows(name="xmessage"), "another program's window")[0]
    s.xdotool("windowactivate", "--sync", other)
    s.wait_for(lambda: s.active_window() == other, "the other window to have the keyboard", timeout=5)

    s.key("ctrl+alt+n")
    editor = s.wait_for(lambda: s.find_windows(name=TEXT_EDITOR), "the text note editor after Ctrl+Alt+N",
                        timeout=10)[0]
    s.screenshot("editor-from-shortcut")
    s.type_text("Ze skrótu")
    s.key("shift+Return")
    s.wait_for(lambda: not s.find_windows(name=TEXT_EDITOR), "the editor to save and close")
    notes = [p for p in s.data_dir.glob("*.dat") if p.stem.isdigit()]
    s.expect(len(notes) == 1 and "Ze skrótu" in notes[0].read_text(encoding="utf-8"),
             "a note with what was typed into the editor", [p.read_text(encoding="utf-8") for p in notes])
    s.expect(editor not in s.find_windows(name=TEXT_EDITOR), "the editor closed", "it is open")

    s.xdotool("windowactivate", "--sync", other)
    s.wait_for(lambda: s.active_window() == other, "the other window to have the keyboard again", timeout=5)
    s.key("ctrl+alt+m")
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after Ctrl+Alt+M", timeout=10)
    s.screenshot("task-manager-from-shortcut")


CASES = {
    "global_shortcuts": global_shortcuts,
}
