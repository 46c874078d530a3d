#include "kit/NameComboBox.h"

#include "kit/ComboBoxAccessible.h"
#include "kit/PlainText.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QHelpEvent>
#include <QStylePainter>
#include <QToolTip>

namespace {
// Enough for a short name and the arrow; the layout gives it more.
constexpr int kLeastCharacters = 8;
// The open list keeps this far from the window's edge.
constexpr int kWindowMargin = 12;
}

NameComboBox::NameComboBox(QWidget *parent) : QComboBox(parent)
{
    ComboBoxAccessible::follow(this);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kLeastCharacters);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view()->setTextElideMode(Qt::ElideRight);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void NameComboBox::addName(const QString &name, const QVariant &value)
{
    addItem(name, value);
    setItemData(count() - 1, PlainText::forAutoText(name), Qt::ToolTipRole);
}

QRect NameComboBox::textRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

QString NameComboBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textRect().width());
}

bool NameComboBox::event(QEvent *event)
{
    // The tooltip is the name shown, whatever chose it: read when asked, never kept.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (currentIndex() >= 0)
            QToolTip::showText(help->globalPos(), PlainText::forAutoText(currentText()), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(event);
}

void NameComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void NameComboBox::showPopup()
{
    QComboBox::showPopup();
    // The stock list widens to its longest name, past the window and off the screen;
    // this one stays within the window, at least as wide as the field, and cuts.
    QWidget *list = view()->window();
    if (!list || list == window())
        return;
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    const QRect home(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    int right = home.right() - kWindowMargin;
    if (const QScreen *shown = screen())
        right = std::min(right, shown->availableGeometry().right());
    const int width = std::max(field.width(), right - field.left() + 1);
    if (list->width() > width)
        list->setGeometry(field.left(), list->y(), width, list->height());
}
