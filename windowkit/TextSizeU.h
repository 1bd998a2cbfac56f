#pragma once
// The size of the text of every note and of the task lists, chosen in the tray menu: "Mały", "Normalny" (the
// look the windows are drawn for), "Duży" and "Bardzo duży". A window that shows such text takes its font
// from TextPixels and follows a change at once through TextSizes().Changed.

#include <QObject>
#include <QString>

#include <optional>

enum class TTextSize { Small, Normal, Large, ExtraLarge };
inline constexpr TTextSize AllTextSizes[]
    = {TTextSize::Small, TTextSize::Normal, TTextSize::Large, TTextSize::ExtraLarge};

// The menu's caption of a size.
QString TextSizeCaption(TTextSize size);
// The word under which the settings keep a size, and the size of such a word (none for any other text).
QString TextSizeName(TTextSize size);
std::optional<TTextSize> TextSizeNamed(const QString& name);

// The pixel size of a font at the chosen text size, given its size at "Normalny".
int TextPixels(int normalPixels);

// The one chosen text size of the program.
class TTextSizes final : public QObject
{
    Q_OBJECT

public:
    TTextSize Current() const { return current_; }
    // Tells Changed when the size is another than before.
    void Set(TTextSize size);

signals:
    void Changed();

private:
    TTextSize current_ = TTextSize::Normal;
};

TTextSizes& TextSizes();
