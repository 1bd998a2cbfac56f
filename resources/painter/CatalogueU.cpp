/*
 * Builds the full ordered list of the program's pictures. Each entry pairs a name and a logical
 * size with a closure that paints it, plus the backdrop it is shown on and whether a
 * double-density twin is made. Button entries come from AddButton, which turns one face painter
 * into one entry per face, named with FaceSuffix, so callers never write the face loop themselves.
 * The painting itself lives in the panel, icon, note-piece, button and reminder-icon families;
 * this code only fixes names, sizes, words, pictograms and inks. Catalogue() builds a fresh list
 * on every call and paints nothing while doing so.
 */
#include "CatalogueU.h"

#include "ButtonsU.h"
#include "IconsU.h"
#include "NotePiecesU.h"
#include "PanelsU.h"
#include "ReminderIconsU.h"

namespace {
using TFacePainter = std::function<void(QPainter&, const QSizeF&, TFace)>;

// A button picture for the normal, hovered and pressed faces, and the disabled one when asked.
void AddButton(std::vector<TPicture>& list, const QString& name, QSize size, bool disabled, TBackdrop backdrop,
               const TFacePainter& paint)
{
    // Faces are added in a fixed order, so a button's entries sit together as name, name_hover,
    // name_down and then name_disabled when `disabled` is set; btnEdit thus yields four entries
    // and btnTxtNote three.
    std::vector<TFace> faces {TFace::Normal, TFace::Hover, TFace::Down};
    if (disabled)
        faces.push_back(TFace::Disabled);
    // Each entry gets its own closure holding a copy of `paint` and its face, so the returned list
    // stays usable after this call returns and after the caller's lambda is gone.
    for (TFace face : faces)
        list.push_back({name + FaceSuffix(face), size,
                        [paint, face](QPainter& p, const QSizeF& area) { paint(p, area, face); }, backdrop});
}

// Every large command button shares one 198 by 38 size on the panel backdrop; `disabled` only
// decides whether a fourth, disabled face is added.
void AddCommandButton(std::vector<TPicture>& list, const QString& name, const QString& words, TPictogram pictogram,
                      bool disabled)
{
    AddButton(list, name, {198, 38}, disabled, TBackdrop::Panel,
              [words, pictogram](QPainter& p, const QSizeF& size, TFace face) {
                  PaintCommandButton(p, size, face, words, pictogram);
              });
}

// Tray menu icons are named by number alone, as menu_<index>, and draw their pictogram over the
// whole 16 by 16 square with the given ink on the menu backdrop; like other entries they keep the
// default twin.
void AddMenuIcon(std::vector<TPicture>& list, int index, TPictogram pictogram, const TInk& ink)
{
    list.push_back({QStringLiteral("menu_%1").arg(index),
                    {16, 16},
                    [pictogram, ink](QPainter& p, const QSizeF& size) { pictogram(p, QRectF({0, 0}, size), ink); },
                    TBackdrop::Menu});
}
}

// Entries are appended grouped by the window that uses them; nothing here checks names for
// duplicates, so each name must be written once by hand.
std::vector<TPicture> Catalogue()
{
    std::vector<TPicture> list;

    // Task manager
    list.push_back({QStringLiteral("taskmgr_background"), {715, 465}, PaintTaskMgrBackground});
    // The first five command buttons pass false and get three faces only.
    AddCommandButton(list, QStringLiteral("btnTxtNote"), QStringLiteral("Notatka tekstowa"), DrawTextNote, false);
    AddCommandButton(list, QStringLiteral("btnAlarmNote"), QStringLiteral("Notatka z terminem"), DrawDateNote, false);
    AddCommandButton(list, QStringLiteral("btnCheckListNote"), QStringLiteral("Notatka z listą zadań"), DrawCheckList,
                     false);
    AddCommandButton(list, QStringLiteral("btnRemind"), QStringLiteral("Przypomnienie"), DrawBell, false);
    AddCommandButton(list, QStringLiteral("btnSysAct"), QStringLiteral("Akcja systemowa"), DrawGear, false);
    // From here the task manager's command buttons also get a disabled face, four entries each.
    AddCommandButton(list, QStringLiteral("btnEdit"), QStringLiteral("Edytuj zadanie"), DrawPencil, true);
    AddCommandButton(list, QStringLiteral("btnDel"), QStringLiteral("Usuń zaznaczone"), DrawTrash, true);
    AddCommandButton(list, QStringLiteral("btnExecute"), QStringLiteral("Wykonaj teraz"), DrawPlay, true);
    // The small command buttons are all 20 pixels high; only their width differs.
    AddButton(list, QStringLiteral("btnBin"), {66, 20}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintSmallCommandButton(p, size, face, QStringLiteral("Kosz"), DrawTrash);
              });
    AddButton(list, QStringLiteral("btnBackups"), {130, 20}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintSmallCommandButton(p, size, face, QStringLiteral("Kopie zapasowe\u2026"), DrawRefresh);
              });
    AddButton(list, QStringLiteral("btnCalendar"), {100, 20}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintSmallCommandButton(p, size, face, QStringLiteral("Kalendarz\u2026"), DrawDateNote);
              });
    // Both links sit on the Strip backdrop; the author link aligns its content left, the home-page
    // link right.
    list.push_back({QStringLiteral("autor"),
                    {217, 23},
                    [](QPainter& p, const QSizeF& size) {
                        PaintLink(p, size, QStringLiteral("Napisz do autora"), DrawEnvelope, Qt::AlignLeft);
                    },
                    TBackdrop::Strip});
    list.push_back({QStringLiteral("www"),
                    {301, 21},
                    [](QPainter& p, const QSizeF& size) {
                        PaintLink(p, size, QStringLiteral("Strona domowa projektu"), DrawGlobe, Qt::AlignRight);
                    },
                    TBackdrop::Strip});

    // Every window
    AddButton(list, QStringLiteral("btnClose"), {13, 15}, false, TBackdrop::Strip, PaintCloseButton);

    // Program icon, one exact size per file
    for (int edge : {16, 22, 24, 32, 48, 64, 128, 256})
        list.push_back(
            {QStringLiteral("stickora_icon_%1").arg(edge), {edge, edge}, PaintProgramIcon, TBackdrop::Menu, false});

    // Tray menu
    const QColor amberLine(0x8a, 0x5a, 0x00), amber(0xff, 0xd0, 0x55), slate(0x3d, 0x4a, 0x5c);
    // Indices 5 and 7 get no icon here; 11 and 12 both use the refresh pictogram and differ only
    // in ink, which may list one to three colours.
    AddMenuIcon(list, 0, DrawBell, {amberLine, amber});
    AddMenuIcon(list, 1, DrawCheckList, {slate, QColor(0xf7, 0xf8, 0xfa), QColor(0x2e, 0x9d, 0x4f)});
    AddMenuIcon(list, 2, DrawPower, {QColor(0xd1, 0x3b, 0x2e)});
    AddMenuIcon(list, 3, DrawGlobe, {QColor(0x1d, 0x5b, 0x94), QColor(0x74, 0xbc, 0xf0), QColor(255, 255, 255, 210)});
    AddMenuIcon(list, 4, DrawPerson, {slate, QColor(0x9c, 0xbd, 0xe0)});
    AddMenuIcon(list, 6, DrawTextNote, {amberLine, amber});
    AddMenuIcon(list, 8, DrawDateNote, {amberLine, amber, Qt::white});
    AddMenuIcon(list, 9, DrawGear, {slate, QColor(0xa9, 0xb5, 0xc4)});
    AddMenuIcon(list, 10, DrawListWindow, {slate, Qt::white, QColor(0xe0, 0x9a, 0x14)});
    AddMenuIcon(list, 11, DrawRefresh, {QColor(0x2e, 0x9d, 0x4f)});
    AddMenuIcon(list, 12, DrawRefresh, {amberLine});

    // Note windows
    AddButton(list, QStringLiteral("note_edit"), {16, 16}, true, TBackdrop::Paper,
              [](QPainter& p, const QSizeF& size, TFace face) { PaintNoteButton(p, size, face, DrawPencil, false); });
    // The note's two buttons sit on the Paper backdrop and both get a disabled face; only close
    // passes `danger`, so only it turns red under the mouse.
    AddButton(list, QStringLiteral("note_close"), {16, 16}, true, TBackdrop::Paper,
              [](QPainter& p, const QSizeF& size, TFace face) { PaintNoteButton(p, size, face, DrawCross, true); });
    // The pin bar's pin is the one 22 by 22 note piece; the others are 16 by 16.
    list.push_back({QStringLiteral("pinezka"), {22, 22}, PaintPinBarPin, TBackdrop::Paper});
    // P1 and P2 are the two hover pictures of the stick button; P1 passes onTop as true, P2 as
    // false.
    list.push_back({QStringLiteral("P1"),
                    {16, 16},
                    [](QPainter& p, const QSizeF& size) { PaintStickHover(p, size, true); },
                    TBackdrop::Paper});
    list.push_back({QStringLiteral("P2"),
                    {16, 16},
                    [](QPainter& p, const QSizeF& size) { PaintStickHover(p, size, false); },
                    TBackdrop::Paper});
    // The pressed stick button is a single picture with no face set of its own.
    list.push_back({QStringLiteral("stick_down"), {16, 16}, PaintStickDown, TBackdrop::Paper});

    // Text note editor
    list.push_back({QStringLiteral("addtextnote_background"), {216, 254}, PaintTextNoteEditorBackground});
    // Only Save is amber here; the colour button stays graphite.
    AddButton(list, QStringLiteral("btnColor"), {71, 25}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Kolor..."), false);
              });
    AddButton(list, QStringLiteral("btnSave"), {100, 29}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Zapisz"), true);
              });

    // Date note and checklist note editors
    list.push_back({QStringLiteral("adddatenote_background"), {216, 300}, PaintDateNoteEditorBackground});
    // The checklist editor is wider than the other note editors, 252 pixels against 216.
    list.push_back({QStringLiteral("addchecknote_background"), {252, 261}, PaintCheckNoteEditorBackground});

    // Reminder editor
    list.push_back({QStringLiteral("addremind_background"), {284, 302}, PaintReminderEditorBackground});
    // Wider than the plain Save button, at 150 pixels, to hold its longer words.
    AddButton(list, QStringLiteral("btnSaveRemind"), {150, 29}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Zapisz przypomnienie"), true);
              });

    // Update window, reminder pop-up, about window
    list.push_back({QStringLiteral("panel_background"), {369, 181}, PaintPanelBackground});
    // The globe and the hourglass below share one 82 by 82 size.
    list.push_back({QStringLiteral("globe"), {82, 82}, PaintGlobe});
    // The about window gets its own background painter rather than the plain panel one.
    list.push_back({QStringLiteral("about_background"), {400, 200}, PaintAboutBackground});

    // Reminder pop-up: its buttons, and the icons under the names that reminder files store
    AddButton(list, QStringLiteral("btnZamknij"), {97, 25}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Zamknij"), true);
              });
    // Postpone stays graphite while Close is amber.
    AddButton(list, QStringLiteral("btnOdloz"), {82, 25}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Odłóż"), false);
              });
    // Reminder icons are painted at 128 by 128 under their stored names and, with no backdrop
    // given, default to Panel and a twin.
    for (const TReminderIcon& icon : ReminderIcons())
        list.push_back({icon.name, {128, 128}, icon.paint});

    // System action editor and the countdown window
    list.push_back({QStringLiteral("addsysaction_background"), {252, 152}, PaintSysActionEditorBackground});
    // Both end 4 pixels inside the editor's right edge, as its fields start 4 pixels inside the left one.
    AddButton(list, QStringLiteral("btnBrowse"), {64, 25}, true, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("WYBIERZ"), false);
              });
    // The save button is amber and gets no disabled face, unlike Browse above it.
    AddButton(list, QStringLiteral("btnSaveAction"), {94, 25}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Zapisz akcję"), true);
              });
    // The countdown window's hourglass uses the same 82 by 82 size as the globe.
    list.push_back({QStringLiteral("hourglass"), {82, 82}, PaintHourglass});
    // Side by side right of the hourglass, 4 pixels inside the window's right edge.
    AddButton(list, QStringLiteral("btnPrzerwij"), {124, 38}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  // This button calls PaintCommandButton directly, since AddCommandButton fixes
                  // 198 by 38 and this one is 124 by 38.
                  PaintCommandButton(p, size, face, QStringLiteral("Przerwij"), DrawCross);
              });
    // A word-only button, without a pictogram, at the same 38-pixel height as its neighbour.
    AddButton(list, QStringLiteral("btnPostpone"), {138, 38}, false, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Odłóż o 10 min"), false);
              });

    // The bin's window
    list.push_back({QStringLiteral("bin_background"), {560, 300}, PaintPanelBackground});
    // The copies' window
    list.push_back({QStringLiteral("backups_background"), {560, 300}, PaintPanelBackground});
    // The bin and copies windows reuse the plain panel picture at 560 by 300 under their own
    // names; restore, remove and empty all get disabled faces.
    AddButton(list, QStringLiteral("btnRestore"), {110, 29}, true, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Przywróć"), true);
              });
    AddButton(list, QStringLiteral("btnRemoveForGood"), {90, 29}, true, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Usuń"), false);
              });
    AddButton(list, QStringLiteral("btnEmptyBin"), {120, 29}, true, TBackdrop::Panel,
              [](QPainter& p, const QSizeF& size, TFace face) {
                  PaintWordButton(p, size, face, QStringLiteral("Opróżnij kosz"), false);
              });
    // The vector is returned by value, so each caller owns its own list.
    return list;
}
