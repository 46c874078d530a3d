/*
 * Shows one project as a card and offers actions on it. The constructor builds the child widgets
 * once, and apply fills them from the inputs, both then and whenever setInputs brings a different
 * value. The background, stripe and border are painted from the same inputs. Clicks on the name,
 * the link and the assign button, like the menu's entries, go to the caller's callbacks, any of
 * which may be empty. The text accessors read the inputs or the child widgets, so they follow what
 * apply last set.
 */
#include "projects/ProjectAssignmentCard.h"

#include "data/DurationText.h"
#include "kit/SymbolIcon.h"
#include "models/BoardRules.h"
#include "kit/OneLineLabel.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// The estimate row: the progress and remaining texts over a thin bar, or "No hour
// estimate". Its texts are set from the card's inputs, never worked out while painting.
class EstimateRowView : public QWidget
{
public:
    explicit EstimateRowView(QWidget *parent) : QWidget(parent)
    {
        setFont(BrandFont::system(10));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void set(std::optional<ProjectsTexts::EstimateRow> row, const QColor &accent)
    {
        m_row = std::move(row);
        m_accent = accent;
        // Must match what paintEvent draws: a gap of 3 and a bar of 4 below the text. A font 13
        // high gives 20 with a row and 13 without.
        setFixedHeight(QFontMetrics(font()).height() + (m_row ? 3 + 4 : 0));
        // The texts are painted, not held by labels, so screen readers get them through this name.
        setAccessibleName(m_row ? m_row->progress + u", "_s + m_row->remaining : ProjectsTexts::noEstimate());
        update();
    }

    const std::optional<ProjectsTexts::EstimateRow> &row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics fm(font());
        const QRect line(0, 0, width(), fm.height());
        p.setFont(font());
        p.setPen(BrandColor::hint().in(this));
        if (!m_row) {
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, ProjectsTexts::noEstimate());
            return;
        }
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_row->progress);
        p.setPen(m_row->over ? BrandColor::amber() : BrandColor::hint().in(this));
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, m_row->remaining);
        const QRectF track(0, fm.height() + 3, width(), 4);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::panel2().in(this));
        p.drawRoundedRect(track, 2, 2);
        // Any fraction above zero shows at least 1 px: at width 200, a fraction of 0.002 would
        // give only 0.4. A fraction above 1 runs past the widget's edge, is clipped there and
        // looks full.
        if (m_row->fraction > 0) {
            p.setBrush(m_accent);
            p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(std::max(track.width() * m_row->fraction, 1.0), 4)), 2,
                              2);
        }
    }

private:
    std::optional<ProjectsTexts::EstimateRow> m_row;
    QColor m_accent;
};

namespace {

// "Invoiced" on a green capsule.
class InvoicedBadge : public QLabel
{
public:
    explicit InvoicedBadge(QWidget *parent) : QLabel(u"Invoiced"_s, parent)
    {
        setFont(BrandFont::system(9, QFont::DemiBold));
        setContentsMargins(5, 1, 5, 1);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, BrandColor::green());
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = BrandColor::green();
        fill.setAlphaF(0.16);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // Ended first because QLabel paints the text with a painter of its own.
        p.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

ProjectAssignmentCard::ProjectAssignmentCard(const Inputs &inputs, Actions actions, QWidget *parent)
    : QWidget(parent), m_inputs(inputs), m_actions(std::move(actions))
{
    // The card fills the width it is offered but keeps to its hint in height, so spare room in a
    // column does not stretch it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *content = new QVBoxLayout(this);
    // 3 for the stripe painted at the left edge, then the same 12 as on the right.
    content->setContentsMargins(3 + 12, 10, 12, 10);
    content->setSpacing(7);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    m_name = new TextButton(QString(), this);
    m_name->setTextFont(BrandFont::system(13, QFont::DemiBold));
    m_name->setInk(Ink::of(BrandColor::text()));
    // A long name is cut to the card, never widens it.
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_name->setClickOnReturn(true);
    // The callback is looked up at the click and copied to a local, so the callable stays alive
    // while it runs even if it causes the card, and m_actions with it, to be destroyed.
    connect(m_name, &QAbstractButton::clicked, this, [this] {
        if (const auto fn = m_actions.onInspect)
            fn();
    });
    nameLine->addWidget(m_name, 0);
    m_invoiced = new InvoicedBadge(this);
    nameLine->addWidget(m_invoiced);
    nameLine->addStretch(1);
    left->addLayout(nameLine);
    m_secondary = new OneLineLabel(QString(), BrandFont::system(11), Ink::of(BrandColor::muted()), this);
    left->addWidget(m_secondary);
    header->addLayout(left, 1);
    header->addSpacing(8);
    m_total = new OneLineLabel(QString(), BrandFont::system(18, QFont::DemiBold), Ink::of(BrandColor::text()), this);
    header->addWidget(m_total, 0, Qt::AlignTop);
    content->addLayout(header);

    m_estimate = new EstimateRowView(this);
    content->addWidget(m_estimate);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    m_hint = new OneLineLabel(u"Drop sessions into this project"_s, BrandFont::system(10), Ink::of(BrandColor::hint()),
                             this);
    footer->addWidget(m_hint, 1);
    m_inspectLink = new TextButton(u"Inspect Project"_s, this);
    m_inspectLink->setTextFont(BrandFont::system(10, QFont::Medium));
    connect(m_inspectLink, &QAbstractButton::clicked, this, [this] {
        if (const auto fn = m_actions.onInspect)
            fn();
    });
    footer->addWidget(m_inspectLink);
    m_assign = new TextButton(QString(), this);
    m_assign->setTextFont(BrandFont::system(11, QFont::Medium));
    m_assign->setLook(TextButton::Look::prominent, Ink::of(BrandColor::amber()));
    m_assign->setPadding(8, 3);
    connect(m_assign, &QAbstractButton::clicked, this, [this] {
        if (const auto fn = m_actions.onAssignHere)
            fn();
    });
    footer->addWidget(m_assign);
    footer->addStretch(0);
    content->addLayout(footer);
    // Comes last because it writes to the children created above.
    apply();
}

void ProjectAssignmentCard::setInputs(const Inputs &inputs)
{
    // Equality covers each field of Inputs, so a refresh with the same values costs no relayout or
    // repaint.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    apply();
}

// Sets each visibility both ways, so nothing of the previous inputs stays behind when the card is
// given another project.
void ProjectAssignmentCard::apply()
{
    const PlannedProject &p = m_inputs.project;
    const bool closed = p.invoicedAt.has_value();
    const QString name = BoardRules::displayName(p.name);
    m_name->setText(name);
    m_invoiced->setVisible(closed);
    m_secondary->setText(secondaryLine());
    m_total->setText(totalText());
    m_estimate->set(ProjectsTexts::estimateRow(p.estimatedHours, m_inputs.trackedSeconds),
                    closed ? BrandColor::green() : BrandColor::amber());
    // The footer has two exclusive states. With 0 selected, the hint and the link show; with 3
    // selected, both give way to the assign button, labelled for 3. Hidden widgets take no room in
    // the layout.
    const bool assigning = m_inputs.selectedCount >= 1;
    m_hint->setVisible(!assigning);
    m_inspectLink->setVisible(!assigning);
    m_assign->setVisible(assigning);
    if (assigning)
        m_assign->setText(ProjectsTexts::assignHere(m_inputs.selectedCount));
    setAccessibleName(name + u", "_s + totalText());
    // No child holds the stripe's or the border's colour, so a change of the drop target alone
    // shows only through this repaint.
    update();
}

QString ProjectAssignmentCard::secondaryLine() const
{
    const PlannedProject &p = m_inputs.project;
    return ProjectsTexts::cardSecondaryLine(p.clientName, m_inputs.sessionCount, p.price, m_inputs.trackedSeconds);
}

QString ProjectAssignmentCard::totalText() const
{
    return formatHM(m_inputs.trackedSeconds);
}

// This and the next three accessors read the row held by the estimate view, so they report what it
// paints. Without an estimate they give the "no estimate" text, an empty string, false and 0.
QString ProjectAssignmentCard::progressText() const
{
    return m_estimate->row() ? m_estimate->row()->progress : ProjectsTexts::noEstimate();
}

QString ProjectAssignmentCard::remainingText() const
{
    return m_estimate->row() ? m_estimate->row()->remaining : QString();
}

bool ProjectAssignmentCard::remainingOver() const
{
    return m_estimate->row() && m_estimate->row()->over;
}

double ProjectAssignmentCard::barFraction() const
{
    return m_estimate->row() ? m_estimate->row()->fraction : 0;
}

QString ProjectAssignmentCard::footerHint() const
{
    // isVisibleTo asks whether the hint would show if the card did, so the answer also holds for a
    // card not yet on screen, where isVisible would be false.
    return m_hint->isVisibleTo(this) ? m_hint->text() : QString();
}

void ProjectAssignmentCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(shape, BrandColor::panel().in(this));
    const bool closed = m_inputs.project.invoicedAt.has_value();
    p.setPen(Qt::NoPen);
    p.setBrush(closed ? BrandColor::green() : BrandColor::amber());
    // The stripe stops 10 short of the top and bottom: a card 100 high gets one of 80. The lower
    // bound of 0 keeps a card under 20 high from asking for a negative height.
    p.drawRoundedRect(QRectF(0, 10, 3, std::max(0, height() - 20)), 2, 2);
    // The border lies inside the edge.
    const qreal w = m_inputs.isDropTarget ? 1.5 : 0.5;
    p.setPen(QPen(m_inputs.isDropTarget ? BrandColor::amber() : BrandColor::border().in(this), w));
    p.setBrush(Qt::NoBrush);
    // For a drop target w is 1.5: an inset of 0.75 and a radius of 11.25 put the line's outer edge
    // on the card's own radius of 12.
    p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 12 - w / 2, 12 - w / 2);
}

void ProjectAssignmentCard::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildMenu(this);
    // popup returns at once, so the menu cannot be freed here; it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *ProjectAssignmentCard::buildMenu(QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    // The entries work on copies of the callbacks, so a menu whose parent is not the card can
    // outlive it and still run them.
    const Actions actions = m_actions;
    const auto add = [&](const QString &symbol, const QString &text, const std::function<void()> &fn) {
        QAction *item = menu->addAction(SymbolIcon::icon(symbol, BrandColor::muted().in(this)), text);
        // fn is captured by value because the reference ends with this call. With the menu as
        // context, the connection goes when the menu does. An empty callback leaves an entry that
        // does nothing.
        QObject::connect(item, &QAction::triggered, menu, [fn] {
            if (fn)
                fn();
        });
    };
    add(u"sidebar.right"_s, u"Inspect Project"_s, actions.onInspect);
    add(u"slider.horizontal.3"_s, u"Edit project\u2026"_s, actions.onEdit);
    if (m_inputs.canInvoice) {
        menu->addSeparator();
        add(u"doc.badge.plus"_s, u"Generate invoice"_s, actions.onGenerateInvoice);
    }
    return menu;
}
