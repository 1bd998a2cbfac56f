#pragma once
// The program's icon.

#include <QSizeF>

class QPainter;

// An amber sticky note with a folded corner and a red pin, filling `size`.
void PaintProgramIcon(QPainter& p, const QSizeF& size);
