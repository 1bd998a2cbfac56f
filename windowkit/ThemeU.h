#pragma once
// The program's one look: the colours of its panels, texts and controls, and its one type face. The picture
// painter uses the same values, so labels, lists and memos match the painted artwork around them.

#include <QColor>
#include <QFont>

namespace Theme {
// Panels: a graphite face with a faint vertical gradient, a thin lighter rim and darker strips.
inline const QColor PanelTop {0x2a, 0x2f, 0x37};
inline const QColor Panel {0x23, 0x27, 0x2e};
inline const QColor PanelBottom {0x1d, 0x20, 0x26};
inline const QColor PanelRim {0x3c, 0x43, 0x4e};
inline const QColor Strip {0x16, 0x19, 0x1e};
inline const QColor Card {0x2b, 0x30, 0x38};
inline const QColor CardRim {0x38, 0x3f, 0x49};

// Texts on panels.
inline const QColor Text {0xff, 0xff, 0xff};
inline const QColor TextMuted {0x9a, 0xa3, 0xb0};
inline const QColor TextDisabled {0x5f, 0x66, 0x70};

// The one accent: highlights, hover edges, the primary action and selections.
inline const QColor Accent {0xf2, 0xb6, 0x32};
inline const QColor AccentLight {0xff, 0xd4, 0x70};
inline const QColor AccentDark {0xc4, 0x8a, 0x14};
inline const QColor OnAccent {0x1d, 0x1f, 0x23};

// Controls that sit on panels: the task list, memos and one-line edits.
inline const QColor ListBackground {0x2e, 0x33, 0x3b};
inline const QColor ListAlternate {0x33, 0x39, 0x42};
inline const QColor ListGrid {0x3f, 0x46, 0x51};
inline const QColor Field {0x17, 0x1a, 0x1f};
inline const QColor FieldRim {0x45, 0x4d, 0x59};
// Light enough to be seen against the grey of the task list and the dark track beside it.
inline const QColor ScrollHandle {0xb4, 0xbc, 0xc8};
inline const QColor Selection = Accent;
inline const QColor SelectionText = OnAccent;

// Closing and deleting.
inline const QColor Danger {0xd9, 0x4a, 0x3d};
}

// "Arial" of the original look: Liberation Sans has the same metrics, so texts keep their widths.
QFont ArialFont(int pixelSize, bool bold = false);
