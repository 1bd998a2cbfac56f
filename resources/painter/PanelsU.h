#pragma once
// Window backgrounds and the large pictures that sit on them.

#include <QSizeF>

class QPainter;

void PaintTaskMgrBackground(QPainter& p, const QSizeF& size);
void PaintTextNoteEditorBackground(QPainter& p, const QSizeF& size);
// The plain panel with a title strip shared by the update window and the reminder pop-up.
void PaintPanelBackground(QPainter& p, const QSizeF& size);
void PaintAboutBackground(QPainter& p, const QSizeF& size);
void PaintGlobe(QPainter& p, const QSizeF& size);
