#pragma once
// A cursor for tests: it stands wherever the test puts it.

#include "windowkit/CursorU.h"

class TTestCursor final : public TCursor
{
public:
    TTestCursor() { SetCursor(this); }
    ~TTestCursor() override { SetCursor(nullptr); }

    QPoint Pos() const override { return pos; }

    QPoint pos;
};
