/*
 * Maps each text-size choice to its caption, settings word and scale factor. It also keeps the one
 * chosen size and signals when it changes.
 */
#include "windowkit/TextSizeU.h"

#include <cmath>

namespace {
struct TSizeInfo
{
    const char16_t* caption;
    const char* name;
    double scale;
};

// In the order of TTextSize.
// clang-format off
const TSizeInfo sizes[] = {
    {u"Mały",        "maly",        0.85},
    {u"Normalny",    "normalny",    1.0},
    {u"Duży",        "duzy",        1.25},
    {u"Bardzo duży", "bardzo-duzy", 1.5},
};
// clang-format on

const TSizeInfo& Info(TTextSize size)
{
    // The enum's value indexes the table, so the table's rows must stay in the enum's order.
    return sizes[int(size)];
}
}

QString TextSizeCaption(TTextSize size)
{
    return QString::fromUtf16(Info(size).caption);
}

QString TextSizeName(TTextSize size)
{
    return QString::fromLatin1(Info(size).name);
}

std::optional<TTextSize> TextSizeNamed(const QString& name)
{
    for (TTextSize size : AllTextSizes) {
        if (name == TextSizeName(size))
            return size;
    }
    return std::nullopt;
}

int TextPixels(int normalPixels)
{
    // A 13 px font becomes 16 px at 1.25 (16.25 rounded) and 11 px at 0.85 (11.05).
    return int(std::lround(normalPixels * Info(TextSizes().Current()).scale));
}

void TTextSizes::Set(TTextSize size)
{
    // Setting the same size again signals nothing.
    if (size == current_)
        return;
    current_ = size;
    emit Changed();
}

TTextSizes& TextSizes()
{
    // Made at the first call; every caller shares this one object.
    static TTextSizes sizes;
    return sizes;
}
