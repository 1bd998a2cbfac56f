#include "app/TaskMgrLayoutU.h"

#include "windowkit/PicturesU.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>

const QSize TaskMgrPaintedClient(715, 465);

namespace {
constexpr int titleBottom = 18;
// The search field, with a margin of the list's ground around it.
constexpr int searchRow = 26;
constexpr int searchMargin = 3;
constexpr int backupsWidth = 130;
constexpr int calendarWidth = 100;
// In the base picture: the list ends here, the groups' cards lie below it, and the strip with the links
// fills the bottom.
constexpr int listBottom = 256;
constexpr int cardsTop = 258;
constexpr int cardHeight = 172;
constexpr int stripTop = 436;
// The cards as the picture paints them: notes, other tasks, managing; a shadow falls 3 pixels below each.
constexpr std::array<QRect, 3> cards {QRect(13, cardsTop, 229, cardHeight), QRect(248, cardsTop, 224, cardHeight),
                                      QRect(481, cardsTop, 224, cardHeight)};
constexpr int shadow = 3;
// In a narrow window, the space between the list and the first row of cards, between the rows, and between
// the second row and the strip.
constexpr int rowGap = 6;
const int belowInBase = TaskMgrPaintedClient.height() - listBottom;
const int belowWhenNarrow
    = (cardsTop - listBottom) + 2 * cardHeight + 2 * rowGap + (TaskMgrPaintedClient.height() - stripTop);
}

const QSize TaskMgrBaseClient = TaskMgrPaintedClient + QSize(0, searchRow);
const QSize TaskMgrSmallestClient(560, TaskMgrBaseClient.height());

TTaskMgrLayout TaskMgrLayout(QSize client)
{
    TTaskMgrLayout layout;
    const int w = client.width(), h = client.height();
    const int rowHeight = searchRow - 2 * searchMargin;
    layout.backups = QRect(w - searchMargin - backupsWidth, titleBottom + searchMargin, backupsWidth, rowHeight);
    layout.calendar
        = QRect(layout.backups.left() - searchMargin - calendarWidth, layout.backups.top(), calendarWidth, rowHeight);
    layout.search
        = QRect(searchMargin, titleBottom + searchMargin, layout.calendar.left() - 2 * searchMargin, rowHeight);
    layout.listTop = titleBottom + searchRow;
    if (w >= TaskMgrPaintedClient.width()) {
        layout.listBottom = h - belowInBase;
        layout.shifts.fill(QPoint((w - TaskMgrPaintedClient.width()) / 2, h - TaskMgrPaintedClient.height()));
        return layout;
    }
    layout.listBottom = h - belowWhenNarrow;
    const int firstRow = layout.listBottom + (cardsTop - listBottom);
    const int secondRow = firstRow + cardHeight + rowGap;
    // The first two cards centred side by side, the managing card centred below them.
    const int pairLeft = (w - (cards[1].right() + 1 - cards[0].left())) / 2;
    const QPoint pair(pairLeft - cards[0].left(), firstRow - cardsTop);
    layout.shifts[size_t(TPanelGroup::Notes)] = pair;
    layout.shifts[size_t(TPanelGroup::OtherTasks)] = pair;
    layout.shifts[size_t(TPanelGroup::Managing)]
        = QPoint((w - cards[2].width()) / 2 - cards[2].left(), secondRow - cardsTop);
    // The author's link stays at the left, the home page's keeps its distance to the right edge.
    const int bottom = h - TaskMgrPaintedClient.height();
    layout.shifts[size_t(TPanelGroup::AuthorLink)] = QPoint(0, bottom);
    layout.shifts[size_t(TPanelGroup::HomePageLink)] = QPoint(w - TaskMgrPaintedClient.width(), bottom);
    return layout;
}

QPixmap TaskMgrBackground(QSize client, const TTaskMgrLayout& layout)
{
    QPixmap painted = LoadPicture(QStringLiteral("taskmgr_background"));
    if (client == TaskMgrPaintedClient)
        return painted;
    const qreal ratio = painted.devicePixelRatio();
    QPixmap picture((QSizeF(client) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    const auto part = [&](const QRectF& target, const QRectF& source) {
        painter.drawPixmap(target, painted, QRectF(source.topLeft() * ratio, source.size() * ratio));
    };
    const qreal w = client.width(), h = client.height(), base = TaskMgrPaintedClient.width();
    const qreal strip = TaskMgrPaintedClient.height() - stripTop;
    part({0, 0, w, titleBottom}, {0, 0, base, titleBottom});
    part({0, titleBottom, w, layout.listBottom - qreal(titleBottom)}, {0, titleBottom, base, 1});
    // Left of the cards the panel holds nothing but its shade, and the strip nothing but its own: that column,
    // stretched.
    part({0, qreal(layout.listBottom), w, h - strip - layout.listBottom}, {2, listBottom, 1, stripTop - listBottom});
    part({0, h - strip, w, strip}, {2, stripTop, 1, strip});
    const TPanelGroup groups[] = {TPanelGroup::Notes, TPanelGroup::OtherTasks, TPanelGroup::Managing};
    for (size_t n = 0; n < cards.size(); ++n) {
        const QRect card = cards[n].adjusted(0, 0, 0, shadow);
        part(card.translated(layout.Shift(groups[n])), card);
    }
    part({0, 0, 1, h}, {0, 0, 1, qreal(TaskMgrPaintedClient.height())});
    part({w - 1, 0, 1, h}, {base - 1, 0, 1, qreal(TaskMgrPaintedClient.height())});
    return picture;
}
