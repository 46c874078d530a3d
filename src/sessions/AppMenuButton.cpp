/*
 * Shows one application name as a custom painted button whose menu replaces that name. A menu pick
 * goes to choose(), which updates the value, the size hint and the painting before telling
 * listeners. The layout constants serve both sizeHint() and paintEvent(), so a change to the
 * horizontal spacing has to suit both.
 */
#include "sessions/AppMenuButton.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 7;
constexpr int kChevron = 9;
constexpr int kGap = 8;
constexpr int kMaxWidth = 240;
}

AppMenuButton::AppMenuButton(const QString &value, const QStringList &choices, QWidget *parent)
    : QToolButton(parent)
    , m_value(value)
{
    setFont(BrandFont::body());
    setFocusPolicy(Qt::StrongFocus);
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    // Hover repaints are needed because paintEvent() picks the fill by underMouse().
    setAttribute(Qt::WA_Hover);
    m_menu = new QMenu(this);
    for (const QString &choice : choices) {
        QAction *action = m_menu->addAction(QString());
        // Names from the list stay verbatim: no "&" shortcut markers.
        action->setText(QString(choice).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Captures the raw name, so a choice written as `R&&D` in the action is stored as `R&D`.
        connect(action, &QAction::triggered, this, [this, choice] { choose(choice); });
    }
    setMenu(m_menu);
    setAccessibleDescription(value);
}

void AppMenuButton::choose(const QString &value)
{
    m_value = value;
    setAccessibleDescription(value);
    updateGeometry();
    update();
    // Sent last, so a slot that calls value() reads the new name. Picking the current name again
    // sends it too.
    Q_EMIT valueChanged(value);
}

QSize AppMenuButton::sizeHint() const
{
    // Name width plus 37 pixels; at the cap of 240, 203 remain for the name and paintEvent()
    // elides what does not fit.
    const int width = fontMetrics().horizontalAdvance(m_value) + kGap + kChevron + 2 * kPadX;
    return QSize(qMin(width, kMaxWidth), fontMetrics().height() + 2 * kPadY);
}

QSize AppMenuButton::minimumSizeHint() const
{
    return sizeHint();
}

void AppMenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.fillPath(shape, underMouse() ? BrandColor::border().in(this) : BrandColor::panel2().in(this));
    if (hasFocus()) {
        QColor ring = BrandColor::blue();
        ring.setAlphaF(0.6);
        p.strokePath(shape, QPen(ring, 2));
    }
    const QRect inner = rect().adjusted(kPadX, 0, -kPadX, 0);
    const int textWidth = inner.width() - kGap - kChevron;
    p.setPen(BrandColor::text().in(this));
    p.setFont(font());
    p.drawText(QRect(inner.left(), 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(m_value, Qt::ElideRight, textWidth));
    // QRect::right() is the last pixel inside, hence the + 1: at width 240 it is 229 and the
    // chevron starts at 221.
    SymbolIcon::paint(p, QStringLiteral("chevron.down"),
                      QRectF(inner.right() - kChevron + 1, (height() - kChevron) / 2.0, kChevron, kChevron),
                      BrandColor::muted().in(this));
}
