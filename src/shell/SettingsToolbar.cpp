/*
 * Draws the row of Settings tabs and keeps three things in step: the checked button, the shown tab
 * and the one button that Tab reaches. Clicks and outside changes both go through setShown(), but
 * only a click emits picked(), so a caller can answer a selection change with setShown() without
 * starting a loop. Buttons are stored in the order of SettingsTabInfo::allCases, which the lookups
 * by index rely on.
 */
#include "shell/SettingsToolbar.h"

#include "kit/ArrowStops.h"
#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kSymbolSize = 20;
constexpr int kHeight = 52;

// One tab, painted entirely here; its checked state decides the highlight and the colours.
class ToolbarTab : public QAbstractButton
{
public:
    ToolbarTab(SettingsTab tab, QWidget *parent)
        : QAbstractButton(parent)
        , m_symbol(SettingsTabInfo::symbolName(tab))
    {
        AccessibleRole::set(this, QAccessible::PageTab);
        setText(SettingsTabInfo::title(tab));
        setAccessibleName(text());
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFont(BrandFont::caption());
    }

    // The height is the row's 52 less its margins of 4 above and below, which makes 44.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 16, kHeight - 8}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the outline's stroke isn't cut off at the widget's
        // edge.
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(BrandColor::panel2().in(this));
            painter.drawRoundedRect(face, 6, 6);
        }
        // Drawn after the highlight, which would otherwise cover the ring's inner half.
        if (FocusRing::shows(this)) {
            painter.setPen(QPen(BrandColor::amber(), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(face, 6, 6);
        }
        const QColor ink = isChecked() ? BrandColor::amber() : BrandColor::muted().in(this);
        SymbolIcon::paint(painter, m_symbol, QRectF((width() - kSymbolSize) / 2.0, 4, kSymbolSize, kSymbolSize), ink);
        painter.setFont(font());
        painter.setPen(isChecked() ? BrandColor::text().in(this) : BrandColor::muted().in(this));
        // The symbol spans 4 to 24, so the title starts at 26; at a height of 44 it has 44 - 20 -
        // 8 = 16 pixels.
        painter.drawText(QRect(0, kSymbolSize + 6, width(), height() - kSymbolSize - 8), Qt::AlignHCenter | Qt::AlignTop,
                         text());
    }

private:
    QString m_symbol;
};

}

SettingsToolbar::SettingsToolbar(SettingsTab shown, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    AccessibleRole::set(this, QAccessible::PageTabList);
    setAccessibleName(QStringLiteral("Settings tabs"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(2);
    // Equal stretches here and after the last button keep the tabs centred.
    row->addStretch(1);
    for (SettingsTab tab : SettingsTabInfo::allCases) {
        auto *button = new ToolbarTab(tab, this);
        m_buttons << button;
        row->addWidget(button);
        // A checkable button toggles itself before clicked arrives, so setShown() has to put the
        // checks right before anyone hears of the pick.
        connect(button, &QAbstractButton::clicked, this, [this, tab] {
            setShown(tab); // a click on the shown tab leaves it checked
            Q_EMIT picked(tab);
        });
    }
    row->addStretch(1);
    // One Tab stop; the arrows move between the tabs and Space shows the one reached.
    m_stops = new ArrowStops(this);
    for (QAbstractButton *button : std::as_const(m_buttons))
        m_stops->add(button);
    // Needs the buttons and m_stops in place, since it uses both.
    setShown(shown);
    // A tab row is entered on its shown tab, wherever the arrows went before the focus
    // left it: Space on a tab reached there would switch the page unasked.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Acts only when focus leaves the row, not when it moves between tabs. A null `now`, when
        // no widget has focus, counts as leaving.
        if (isAncestorOf(old) && !isAncestorOf(now))
            m_stops->setStop(button(m_shown));
    });
}

void SettingsToolbar::setShown(SettingsTab tab)
{
    m_shown = tab;
    // Every button is set because nothing here makes them exclusive: the old tab must be unchecked
    // by hand.
    for (SettingsTab each : SettingsTabInfo::allCases)
        m_buttons[SettingsTabInfo::index(each)]->setChecked(each == tab);
    m_stops->setStop(button(tab));
}

QAbstractButton *SettingsToolbar::button(SettingsTab tab) const
{
    // Gives null for an index outside the list, instead of failing.
    return m_buttons.value(SettingsTabInfo::index(tab));
}

void SettingsToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::panel().in(this));
    // The bottom pixel row, y = 51 at the fixed height, is the line that parts the tabs from the
    // page.
    painter.fillRect(QRect(0, height() - 1, width(), 1), BrandColor::border().in(this));
}
