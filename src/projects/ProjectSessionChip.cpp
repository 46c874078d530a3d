#include "projects/ProjectSessionChip.h"

#include "data/DurationText.h"
#include "kit/SymbolIcon.h"
#include "models/MultiSession.h"
#include "projects/ProjectsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

using namespace Qt::StringLiterals;

namespace {
bool s_dragging = false;
constexpr int kBadgeWidth = 40;

// Draws the menu's destructive item in red.
class DestructiveItemStyle : public QProxyStyle
{
public:
    explicit DestructiveItemStyle(const QString &text) : m_text(text) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuItem && item && item->text == m_text) {
            QStyleOptionMenuItem red = *item;
            for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText,
                                    QPalette::HighlightedText})
                red.palette.setColor(role, BrandColor::red());
            QProxyStyle::drawControl(element, &red, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    QString m_text;
};

QIcon menuIcon(const QString &symbol, const QWidget *where)
{
    return SymbolIcon::icon(symbol, BrandColor::muted().in(where));
}
} // namespace

ProjectSessionChip::ProjectSessionChip(const Inputs &inputs, Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setInputs(inputs);
}

bool ProjectSessionChip::dragging()
{
    return s_dragging;
}

void ProjectSessionChip::setInputs(const Inputs &inputs)
{
    if (inputs == m_inputs && !m_duration.isEmpty())
        return;
    const bool sameSummary = inputs.summary == m_inputs.summary && !m_duration.isEmpty();
    m_inputs = inputs;
    if (!sameSummary)
        refreshTexts();
    setToolTip(m_actions.onTap ? ProjectsTexts::chipToolTip(m_inputs.isSelected, m_inputs.bulkCount) : QString());
    update();
}

void ProjectSessionChip::refreshTexts()
{
    // Computed once per change, never while painting.
    m_duration = formatHM(m_inputs.summary.seconds);
    m_badge = AppBadge::style(m_inputs.summary.app);
    setAccessibleName(ProjectsTexts::chipAccessibleName(m_inputs.summary.name, m_inputs.summary.seconds));
}

QStringList ProjectSessionChip::dragNames() const
{
    return m_inputs.dragNames.value_or(QStringList{m_inputs.summary.name});
}

QSize ProjectSessionChip::sizeHint() const
{
    return {240, kHeight};
}

void ProjectSessionChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintChip(p);
}

void ProjectSessionChip::paintChip(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    QColor fill = m_inputs.isSelected ? BrandColor::blue() : BrandColor::panel2().in(this);
    if (m_inputs.isSelected)
        fill.setAlphaF(0.14);
    p.fillPath(shape, fill);

    p.save();
    p.setClipPath(shape);
    int right = width();
    if (m_badge) {
        const QRect column(width() - kBadgeWidth, 0, kBadgeWidth, height());
        p.fillRect(column, m_badge->color);
        QFont f = BrandFont::system(11, QFont::DemiBold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(column, Qt::AlignCenter, m_badge->code);
        right -= kBadgeWidth;
    }
    p.restore();

    const QColor dot = m_inputs.billed ? BrandColor::green() : BrandColor::blue();
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QPointF(10 + 2.5, height() / 2.0), 2.5, 2.5);

    const int textLeft = 10 + 5 + 8;
    const int textRight = right - 10 - 4;
    const QFont nameFont = BrandFont::bodyBold();
    const QFontMetrics nameMetrics(nameFont);
    const QFont smallFont = BrandFont::small();
    const QFontMetrics smallMetrics(smallFont);
    const int top = (height() - nameMetrics.height() - 1 - smallMetrics.height()) / 2;
    p.setFont(nameFont);
    p.setPen(BrandColor::text().in(this));
    p.drawText(QRect(textLeft, top, textRight - textLeft, nameMetrics.height()), Qt::AlignLeft | Qt::TextSingleLine,
               nameMetrics.elidedText(m_inputs.summary.name, Qt::ElideRight, textRight - textLeft));

    int x = textLeft;
    const int detailTop = top + nameMetrics.height() + 1;
    const QRect detail(x, detailTop, textRight - x, smallMetrics.height());
    p.setFont(smallFont);
    p.setPen(BrandColor::muted().in(this));
    p.drawText(detail, Qt::AlignLeft | Qt::AlignVCenter, m_duration);
    x += smallMetrics.horizontalAdvance(m_duration) + 6;
    if (m_inputs.billed) {
        const QString billed = u"billed"_s;
        p.setPen(BrandColor::green());
        p.drawText(QRect(x, detailTop, textRight - x, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, billed);
        x += smallMetrics.horizontalAdvance(billed) + 6;
    }
    if (m_inputs.hasSticky)
        SymbolIcon::paint(p, u"pin.fill"_s, QRectF(x, detailTop + (smallMetrics.height() - 8) / 2.0, 8, 8),
                          BrandColor::hint().in(this));

    p.setBrush(Qt::NoBrush);
    if (m_inputs.isSelected)
        p.setPen(QPen(BrandColor::blue(), 1.2));
    else
        p.setPen(QPen(BrandColor::border().in(this), 0.5));
    p.drawPath(shape);
    if (hasFocus()) {
        QColor ring = BrandColor::blue();
        ring.setAlphaF(0.6);
        p.setPen(QPen(ring, 1.5));
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    }
}

QPixmap ProjectSessionChip::dragPreview() const
{
    const qreal dpr = devicePixelRatioF();
    const QStringList names = dragNames();
    const QFont badgeFont = [] {
        QFont f = BrandFont::small();
        f.setWeight(QFont::Bold);
        return f;
    }();
    const QFontMetrics fm(badgeFont);
    const QString count = QString::number(names.size());
    const QSize badge(fm.horizontalAdvance(count) + 14, fm.height() + 4);
    // Room above and to the right for the badge, which sits 8 past the corner.
    const int extra = names.size() > 1 ? 8 + badge.height() : 0;
    QPixmap pixmap(QSize(width() + extra, height() + extra) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setOpacity(0.95);
    p.translate(0, extra);
    paintChip(p);
    p.resetTransform();
    p.setOpacity(1.0);
    if (names.size() > 1) {
        const QRectF pill(width() + 8 - badge.width() + extra - 8, 0, badge.width(), badge.height());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::blue());
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setPen(Qt::white);
        p.setFont(badgeFont);
        p.drawText(pill, Qt::AlignCenter, count);
    }
    return pixmap;
}

void ProjectSessionChip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void ProjectSessionChip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ProjectSessionChip::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && m_actions.onTap) {
        const auto onTap = m_actions.onTap; // the chip may be rebuilt by what the tap changes
        onTap(event->modifiers());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ProjectSessionChip::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && m_actions.onTap) {
        const auto onTap = m_actions.onTap;
        onTap(event->modifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProjectSessionChip::startDrag()
{
    // The drag's owner is the window, which outlives any chip a refresh replaces.
    auto *drag = new QDrag(window());
    drag->setMimeData(MultiSession::mimeData(dragNames()));
    const QPixmap preview = dragPreview();
    drag->setPixmap(preview);
    const int extra = dragNames().size() > 1 ? qRound(preview.height() / preview.devicePixelRatio()) - height() : 0;
    drag->setHotSpot(m_pressPos + QPoint(0, extra));
    QPointer<ProjectSessionChip> self(this);
    s_dragging = true;
    drag->exec(Qt::MoveAction);
    s_dragging = false;
    drag->deleteLater();
    if (self)
        Q_EMIT self->dragFinished();
}

void ProjectSessionChip::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildMenu(this);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *ProjectSessionChip::buildMenu(QWidget *parent) const
{
    const bool bulk = m_inputs.bulkCount >= 2;
    if (bulk && m_inputs.assignTargets.isEmpty())
        return nullptr;
    auto *menu = new QMenu(parent);
    const Actions actions = m_actions; // copies: a chosen item outlives the chip
    const auto addTargets = [&](QMenu *into) {
        for (const ProjectRef &target : m_inputs.assignTargets) {
            QAction *item = into->addAction(BoardRules::displayName(target.name));
            const QString id = target.id;
            QObject::connect(item, &QAction::triggered, menu, [actions, id] {
                if (actions.onAssign)
                    actions.onAssign(id);
            });
        }
    };
    const auto call = [menu](QAction *item, const std::function<void()> &fn) {
        QObject::connect(item, &QAction::triggered, menu, [fn] {
            if (fn)
                fn();
        });
    };
    if (bulk) {
        QMenu *sub = menu->addMenu(menuIcon(u"folder"_s, this), ProjectsTexts::bulkAssignTitle(m_inputs.bulkCount));
        addTargets(sub);
        return menu;
    }
    call(menu->addAction(menuIcon(u"info.circle"_s, this), u"Inspect\u2026"_s), actions.onInspect);
    menu->addSeparator();
    if (!m_inputs.assignTargets.isEmpty()) {
        QMenu *sub = menu->addMenu(menuIcon(u"folder"_s, this),
                                   m_inputs.showUnassign ? u"Move to project"_s : u"Assign to project"_s);
        addTargets(sub);
    }
    if (m_inputs.showUnassign)
        call(menu->addAction(menuIcon(u"tray.and.arrow.up"_s, this), u"Move to Unassigned"_s), actions.onUnassign);
    if (m_inputs.hasSticky) {
        menu->addSeparator();
        call(menu->addAction(menuIcon(u"wand.and.stars"_s, this), u"Reset to automatic"_s), actions.onResetAuto);
    }
    menu->addSeparator();
    call(menu->addAction(menuIcon(u"rectangle.split.2x1"_s, this), u"Split session\u2026"_s), actions.onSplit);
    call(menu->addAction(menuIcon(u"arrow.triangle.merge"_s, this), u"Merge into\u2026"_s), actions.onMerge);
    const QString deleteText = u"Delete session\u2026"_s;
    QAction *remove = menu->addAction(SymbolIcon::icon(u"trash"_s, BrandColor::red()), deleteText);
    remove->setProperty("destructive", true);
    auto *style = new DestructiveItemStyle(deleteText);
    style->setParent(menu);
    menu->setStyle(style);
    call(remove, actions.onDelete);
    return menu;
}
