#pragma once
// Window backgrounds and the large pictures that sit on them.

#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;

void PaintTaskMgrBackground(QPainter& p, const QSizeF& size);
// An editor's background: the panel, the title strip, and a sunken place under each of its fields.
void PaintEditorBackground(QPainter& p, const QSizeF& size, const QList<QRectF>& fields);
void PaintTextNoteEditorBackground(QPainter& p, const QSizeF& size);
void PaintDateNoteEditorBackground(QPainter& p, const QSizeF& size);
void PaintCheckNoteEditorBackground(QPainter& p, const QSizeF& size);
void PaintReminderEditorBackground(QPainter& p, const QSizeF& size);
// The plain panel with a title strip shared by the update window and the reminder pop-up.
void PaintPanelBackground(QPainter& p, const QSizeF& size);
void PaintAboutBackground(QPainter& p, const QSizeF& size);
void PaintGlobe(QPainter& p, const QSizeF& size);
void PaintSysActionEditorBackground(QPainter& p, const QSizeF& size);
// The countdown window's hourglass: sand running from the upper bulb into the lower one.
void PaintHourglass(QPainter& p, const QSizeF& size);
