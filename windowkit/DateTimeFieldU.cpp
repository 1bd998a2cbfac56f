#include "windowkit/DateTimeFieldU.h"

#include "base/ErrorU.h"
#include "system/MessagesU.h"
#include "tasks/DateTimeTextU.h"
#include "windowkit/ThemeU.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QValidator>

namespace {
// Set while a field takes the focus back, so that the control it takes it from is not refused in turn.
bool returningFocus = false;

// The input mask lets any Unicode digit into a digit place; the stored texts know only 0 to 9.
class TAsciiDigitsOnly final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        for (const QChar ch : std::as_const(input))
            if (ch.isNumber() && (ch < u'0' || ch > u'9'))
                return Invalid;
        return Acceptable;
    }
};
}

TMaskedField::TMaskedField(const QString& inputMask, int places, QWidget* parent) : QLineEdit(parent), places_(places)
{
    setInputMask(inputMask + QStringLiteral(";_"));
    setValidator(new TAsciiDigitsOnly(this));
    setFrame(false);
    setFont(ArialFont(11));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            earlier_ = text();
    });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (from == this)
            FocusMoved(to);
    });
}

TMaskedField::~TMaskedField()
{
    // A field with the focus gives it up in QWidget's destructor, which reports the change after this one has
    // run: no field is left then to hear of it.
    disconnect(focusWatch_);
}

int TMaskedField::Digits() const
{
    const QString digits = text();
    return int(std::count_if(digits.begin(), digits.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }));
}

bool TMaskedField::IsEmpty() const
{
    return Digits() == 0;
}

bool TMaskedField::IsHalfFilled() const
{
    const int digits = Digits();
    return digits > 0 && digits < places_;
}

bool TMaskedField::IsValid() const
{
    try {
        Canonical(text());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

QString TMaskedField::ValueText() const
{
    return Canonical(text());
}

void TMaskedField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (text() != earlier_)
            setText(earlier_);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMaskedField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    selectAll();
}

void TMaskedField::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    selectAll();
}

void TMaskedField::focusOutEvent(QFocusEvent* event)
{
    // Left complete or empty, the text is the one Escape comes back to from now on. Left half filled it
    // stays changed: the field is refused below when the user moved on within the window, and otherwise
    // (another program, a message box) it is still refused when the user comes back and moves on.
    if (!IsHalfFilled()) {
        setModified(false);
        earlier_ = text();
    }
    QLineEdit::focusOutEvent(event);
}

void TMaskedField::FocusMoved(QWidget* to)
{
    if (returningFocus || !to || to->window() != window() || !isModified() || !IsHalfFilled())
        return;
    {
        const QScopedValueRollback returning(returningFocus, true);
        setFocus(Qt::OtherFocusReason);
    }
    // The message waits until the event that moved the focus (a click, perhaps) has been delivered, so that
    // its modal loop does not run in the middle of it.
    if (messagePending_)
        return;
    messagePending_ = true;
    QTimer::singleShot(0, this, &TMaskedField::SayHalfFilled);
}

void TMaskedField::SayHalfFilled()
{
    messagePending_ = false;
    if (!isVisible())
        return;
    ShowMessage(QStringLiteral("Nieprawidłowy format danych. Aby cofnąć zmiany, wciśnij Escape."),
                QStringLiteral("Błędny format!"), TMsgIcon::Information);
}

TDateField::TDateField(QWidget* parent) : TMaskedField(QStringLiteral("99.99.9999"), 8, parent) { }

QString TDateField::Canonical(const QString& text) const
{
    return DateToText(TextToDate(text));
}

TTimeField::TTimeField(QWidget* parent) : TMaskedField(QStringLiteral("99:99"), 4, parent) { }

QString TTimeField::Canonical(const QString& text) const
{
    return TimeToText(TextToTime(text));
}

TDatePicker::TDatePicker(QWidget* parent) : QDateEdit(QDate::currentDate(), parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Every date that "dd.mm.yyyy" can write.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setCalendarPopup(true);
    setFrame(false);
    setFont(ArialFont(11));
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    setLocale(polish);
    calendarWidget()->setLocale(polish);
    calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    lineEdit()->installEventFilter(this);
}

QString TDatePicker::DateText() const
{
    return DateToText(date());
}

void TDatePicker::SetDateText(const QString& text)
{
    setDate(TextToDate(text));
}

bool TDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // After the text's own handling of the click, which put the cursor where the mouse was.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] { setSelectedSection(QDateTimeEdit::DaySection); });
    return QDateEdit::eventFilter(watched, event);
}
