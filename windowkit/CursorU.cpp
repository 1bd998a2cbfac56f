/*
 * A file-scope pointer starts at the system cursor; SetCursor swaps it, and null falls back to the
 * system one.
 */
#include "windowkit/CursorU.h"

#include <QCursor>

namespace {
class TSystemCursor final : public TCursor
{
public:
    QPoint Pos() const override { return QCursor::pos(); }
};

TSystemCursor systemCursor;
TCursor* current = &systemCursor;
}

TCursor& Cursor()
{
    return *current;
}

void SetCursor(TCursor* cursor)
{
    current = cursor ? cursor : &systemCursor;
}
