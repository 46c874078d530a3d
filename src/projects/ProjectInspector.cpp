/*
 * Builds a fixed-size, window-modal sheet once and refills the same widgets at every refresh. The
 * constructor makes header, body and footer, then calls setInputs, which stores the inputs, has
 * InspectorModel derive the figures and passes both on to applyFigures and syncChips. Session
 * chips are matched by session name, so a chip lives on for as long as its session stays listed.
 * Button clicks and chip actions go out through the callbacks given at construction.
 */
#include "projects/ProjectInspector.h"

#include "engine/SessionLog.h"
#include "kit/ScreenFit.h"
#include "kit/WindowTitle.h"
#include "kit/BrandGradientBar.h"
#include "kit/OneLineLabel.h"
#include "kit/BrandLabel.h"
#include "kit/ScrollingColumn.h"
#include "projects/InspectorCharts.h"
#include "projects/ProjectSessionChip.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// These texts are both the visible captions and the keys of m_figureValues. They must differ from
// one another, and applyFigures picks them by index, so their order here decides which value lands
// under which caption.
const QStringList kFirstColumn{u"Budget / fixed fee"_s, u"Hours tracked"_s, u"Remaining"_s};
const QStringList kSecondColumn{u"Effective rate so far"_s, u"Projected hours"_s, u"Rate at projected hours"_s};

// A bar across the sheet on the panel colour: the header and the footer.
class PanelBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The colour is looked up for this widget at each paint instead of being stored, so a
        // repaint is enough to pick up another one.
        p.fillRect(rect(), BrandColor::panel().in(this));
    }
};

QFont sectionFont()
{
    QFont font = BrandFont::system(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

OneLineLabel *label(const QString &text, const QFont &font, const AdaptiveColor &color, QWidget *parent)
{
    return new OneLineLabel(text, font, Ink::of(color), parent);
}
// A text at each end of a row, as under the projection bar and the activity chart.
QHBoxLayout *captionRow(OneLineLabel *&left, OneLineLabel *&right, const QFont &font, const AdaptiveColor &color,
                        QWidget *parent)
{
    // Both labels start empty and go back through the reference parameters, so that applyFigures
    // can fill them later. The row belongs to no layout until the caller adds it.
    auto *row = new QHBoxLayout;
    left = label(QString(), font, color, parent);
    right = label(QString(), font, color, parent);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(left);
    row->addStretch(1);
    row->addWidget(right);
    return row;
}
} // namespace

ProjectInspector::ProjectInspector(const ProjectInspectorInputs &inputs, ProjectInspectorActions actions,
                                   QWidget *parent, AppColorFn appColor)
    : ProjectInspectorSheet(parent), m_actions(std::move(actions)), m_appColor(std::move(appColor))
{
    // Modality has to be set while the window is still hidden; Qt ignores a change on a visible
    // one until it is hidden and shown again.
    setWindowModality(Qt::WindowModal);
    setFixedSize(ScreenFit::size(kSize, {}, ScreenFit::available(this)));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new BrandGradientBar(1.5, this));
    // Only the body has a stretch factor, so it gets the height that header, gradient bar and
    // footer leave over. Longer content scrolls inside it, as the sheet itself cannot grow.
    column->addWidget(buildBody(), 1);
    column->addWidget(buildFooter());
    // Must come last: it writes through the widget pointers that the three builders set, which are
    // null until then.
    setInputs(inputs);
}

QWidget *ProjectInspector::buildHeader()
{
    auto *bar = new PanelBar(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    m_stripe = new InspectorSwatch(QSize(4, 38), 3, bar);
    row->addWidget(m_stripe);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = label(QString(), BrandFont::h1(), BrandColor::text(), bar);
    titles->addWidget(m_title);
    auto *subtitle = new QHBoxLayout;
    subtitle->setSpacing(6);
    m_clientDot = new InspectorSwatch(QSize(6, 6), 3, bar);
    subtitle->addWidget(m_clientDot);
    // One line, as on the card: a long client name cuts the line, whose tooltip then
    // has the session count too.
    m_subtitle = label(QString(), BrandFont::caption(), BrandColor::muted(), bar);
    subtitle->addWidget(m_subtitle, 1);
    titles->addLayout(subtitle);
    row->addLayout(titles, 1);
    return bar;
}

// Returns the whole section as one widget, so a caller can place it and later hide heading and
// contents together, and hands back its layout through column for the contents. The box has no
// parent yet; adding it to a layout gives it one.
QWidget *ProjectInspector::section(const QString &title, QVBoxLayout *&column, int spacing)
{
    auto *box = new QWidget;
    column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto *heading = label(title.toUpper(), sectionFont(), BrandColor::muted(), box);
    // Assistive technology gets the title in ordinary case, not the capitals drawn on screen.
    heading->setAccessibleName(title);
    column->addWidget(heading);
    return box;
}

// Stacks a caption over an empty value label and files the label under the caption text, where
// applyFigures and figure look it up. Both labels start as children of the sheet; Qt moves them
// into the section's box once their column joins the layout installed there.
void ProjectInspector::addFigure(QVBoxLayout *column, const QString &text)
{
    auto *figure = new QVBoxLayout;
    figure->setSpacing(1);
    figure->addWidget(label(text, BrandFont::small(), BrandColor::hint(), this));
    auto *value = label(QString(), BrandFont::bodyBold(), BrandColor::text(), this);
    figure->addWidget(value);
    column->addLayout(figure);
    m_figureValues.insert(text, value);
}

QWidget *ProjectInspector::buildBody()
{
    m_scroll = ScrollingColumn::create(this);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(18);

    QVBoxLayout *metrics = nullptr;
    body->addWidget(section(u"Project metrics"_s, metrics, 8));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(24);
    // Captions are filled column by column, so "Remaining" stands below "Hours tracked" and not
    // beside it.
    for (const QStringList *labels : {&kFirstColumn, &kSecondColumn}) {
        auto *figureColumn = new QVBoxLayout;
        figureColumn->setSpacing(8);
        for (const QString &text : *labels)
            addFigure(figureColumn, text);
        figures->addLayout(figureColumn);
    }
    // Takes the spare width, which keeps the two columns together at the left instead of spreading
    // them over the sheet.
    figures->addStretch(1);
    metrics->addLayout(figures);
    auto *note = new BrandLabel(u"Effective rate is budget \u00F7 tracked hours, before expenses. It is not "
                                u"payments received or profit."_s,
                                BrandFont::small(), BrandColor::hint(), content);
    note->setWordWrap(true);
    metrics->addWidget(note);

    QVBoxLayout *projection = nullptr;
    // Kept in a member because applyFigures hides the section, heading included, when there is no
    // projection.
    m_projectionSection = section(u"Hours projection"_s, projection, 6);
    m_projectionBar = new ProjectionBar(m_projectionSection);
    projection->addWidget(m_projectionBar);
    projection->addLayout(captionRow(m_projectionTracked, m_projectionProjected, BrandFont::small(),
                                     BrandColor::muted(), m_projectionSection));
    body->addWidget(m_projectionSection);

    QVBoxLayout *activity = nullptr;
    // Kept for the same purpose as the projection section: it disappears when there are no days to
    // draw.
    m_activitySection = section(u"Activity over time"_s, activity, 6);
    m_activity = new ActivityBars(m_activitySection);
    activity->addWidget(m_activity);
    activity->addLayout(captionRow(m_firstDay, m_lastDay, BrandFont::system(9), BrandColor::hint(), m_activitySection));
    body->addWidget(m_activitySection);

    QVBoxLayout *apps = nullptr;
    body->addWidget(section(u"Where the time went"_s, apps, 6));
    // This line and the breakdown below share the section; applyFigures shows exactly one of them.
    m_noTime = label(u"No tracked time yet."_s, BrandFont::caption(), BrandColor::muted(), content);
    apps->addWidget(m_noTime);
    m_breakdown = new AppBreakdown(m_appColor, content);
    apps->addWidget(m_breakdown);

    QVBoxLayout *sessions = nullptr;
    body->addWidget(section(u"Assigned sessions"_s, sessions, 8));
    m_noSessions = new BrandLabel(u"No sessions assigned yet. Drag sessions onto this project, or they bundle in "
                                  u"automatically as you track matching work."_s,
                                  BrandFont::small(), BrandColor::hint(), content);
    m_noSessions->setWordWrap(true);
    sessions->addWidget(m_noSessions);
    // Holds chips and nothing else, so a chip's index in this layout equals its place in the
    // session list. syncChips relies on that; the placeholder text therefore sits outside it.
    m_chipColumn = new QVBoxLayout;
    m_chipColumn->setSpacing(8);
    sessions->addLayout(m_chipColumn);
    // Soaks up spare height, so that short content stays at the top with its normal spacing.
    body->addStretch(1);
    ScrollingColumn::setContent(m_scroll, content); // the sheet paints its own background
    return m_scroll;
}

QWidget *ProjectInspector::buildFooter()
{
    auto *bar = new PanelBar(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(10);
    m_edit = new TextButton(u"Edit"_s, bar);
    m_edit->setSymbol(u"slider.horizontal.3"_s);
    m_edit->setLook(TextButton::Look::bordered);
    m_edit->setInk(Ink::of(BrandColor::text()));
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        // The callback is copied before the call because what it sets off may destroy this sheet,
        // and m_actions with it, while the function is still running. An unset callback makes the
        // click do nothing.
        if (const auto fn = m_actions.onEdit)
            fn();
    });
    row->addWidget(m_edit);
    m_invoice = new TextButton(u"Generate invoice"_s, bar);
    m_invoice->setSymbol(u"doc.badge.plus"_s);
    m_invoice->setLook(TextButton::Look::bordered, Ink::of(BrandColor::amber()));
    m_invoice->setInk(Ink::of(BrandColor::amber()));
    connect(m_invoice, &QAbstractButton::clicked, this, [this] {
        // Copied first for the same reason as in the Edit button.
        if (const auto fn = m_actions.onGenerateInvoice)
            fn();
    });
    row->addWidget(m_invoice);
    row->addStretch(1);
    m_close = new TextButton(u"Close"_s, bar);
    m_close->setLook(TextButton::Look::bordered);
    m_close->setInk(Ink::of(BrandColor::text()));
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject); // Escape rejects too
    row->addWidget(m_close);
    return bar;
}

void ProjectInspector::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::bg().in(this));
}

QString ProjectInspector::figure(const QString &text) const
{
    // An unknown caption gives a null pointer from the hash, which becomes an empty string here.
    const OneLineLabel *value = m_figureValues.value(text);
    return value ? value->text() : QString();
}

void ProjectInspector::setInputs(const ProjectInspectorInputs &inputs)
{
    // Read before anything changes, because new texts, hidden sections and removed chips can all
    // shift the scroll position.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    m_inputs = inputs;
    // From the board's own reading of the log, never while painting; without one
    // only the activity is left out.
    static const SessionLog none;
    // derive takes a reference, so a null log pointer is swapped for the empty one and is never
    // dereferenced.
    m_figures = InspectorModel::derive(inputs, inputs.log ? *inputs.log : none);
    applyFigures();
    syncChips();
    // Keep the reader's place: the content settles its height on the next layout pass.
    m_scroll->verticalScrollBar()->setValue(scrolled);
    // The position is set twice because a scroll bar clamps to its current range. If the reader
    // was at 400 and the range momentarily ends at 250, the first call stops at 250; this one, run
    // from the event loop, gets back to 400 once the range allows it. The timer is dropped if the
    // sheet is destroyed first, and the QPointer covers the scroll area.
    QTimer::singleShot(0, this, [scroll = QPointer<QScrollArea>(m_scroll), scrolled] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scrolled);
    });
}

void ProjectInspector::applyFigures()
{
    const InspectorFigures &f = m_figures;
    setWindowTitle(WindowTitle::of(f.title));
    m_stripe->setInk(Ink::of(f.invoiced ? BrandColor::green() : BrandColor::amber()));
    m_title->setText(f.title);
    m_clientDot->setVisible(f.client.has_value());
    // The dot gets a colour even while it is hidden, and falls back to the hint colour, so no
    // earlier client's colour stays behind after a refresh.
    if (m_inputs.clientColor)
        m_clientDot->setInk(Ink::of(*m_inputs.clientColor));
    else
        m_clientDot->setInk(Ink::of(BrandColor::hint()));
    // Without a client the line reads "No client", a space, then the session count text.
    m_subtitle->setText(f.client.value_or(u"No client"_s) + u' ' + f.sessionCount);

    const QList<std::pair<QString, QString>> values{
        {kFirstColumn[0], f.budget},         {kFirstColumn[1], f.hoursTracked},
        {kFirstColumn[2], f.remaining},      {kSecondColumn[0], f.effectiveRate},
        {kSecondColumn[1], f.projectedHours}, {kSecondColumn[2], f.rateAtProjected}};
    for (const auto &[text, value] : values) {
        // The hash gives null for a caption that never went through addFigure, so each caption in
        // this list must come from the two constant lists buildBody used.
        OneLineLabel *shown = m_figureValues.value(text);
        shown->setText(value);
        // The value alone would not say which figure it is, so the accessible name puts the
        // caption before it, as in "Remaining: " and the value.
        shown->setAccessibleName(text + u": "_s + value);
    }

    m_projectionSection->setVisible(f.projection.has_value());
    // Without a projection the bar and captions keep their old contents, which is harmless only
    // because the section was just hidden.
    if (f.projection) {
        m_projectionBar->setState(f.projection->fraction, f.projection->over);
        m_projectionTracked->setText(f.projection->tracked);
        m_projectionProjected->setText(f.projection->projected);
        // The muted colour has to be set explicitly, since the label is reused and may still be
        // amber from an earlier refresh that was over.
        m_projectionProjected->setInk(f.projection->over ? Ink::of(BrandColor::amber()) : Ink::of(BrandColor::muted()));
    }

    m_activitySection->setVisible(!f.days.isEmpty());
    // Called for an empty list too, so that the bars of an earlier refresh are not kept.
    m_activity->setDays(f.days, f.largestDay);
    // first and last require a non-empty list, hence the test here and on the next line.
    m_firstDay->setText(f.days.isEmpty() ? QString() : f.days.first().label);
    m_lastDay->setText(f.days.isEmpty() ? QString() : f.days.last().label);

    m_noTime->setVisible(f.apps.isEmpty());
    m_breakdown->setVisible(!f.apps.isEmpty());
    m_breakdown->setShares(f.apps, m_inputs.trackedSeconds);

    m_invoice->setVisible(m_inputs.canInvoice);
}

// Brings the chips in line with the sessions in m_inputs, reusing widgets by name. With chips A,
// B, C and sessions C, A, D, the chips C and A are kept, D is created and B is left over for
// removal. The layout then goes from A, C to C, A and finally to C, A, D. The scheme relies on
// each name occurring once in the list.
void ProjectInspector::syncChips()
{
    const QList<SessionSummary> &sessions = m_inputs.sessions;
    m_noSessions->setVisible(sessions.isEmpty());
    // A chip may be running its menu or drag: chips of names still listed are kept, and
    // the others go once control is back in the event loop.
    QHash<QString, ProjectSessionChip *> byName;
    for (ProjectSessionChip *chip : std::as_const(m_chips))
        byName.insert(chip->inputs().summary.name, chip);
    QList<ProjectSessionChip *> next;
    for (const SessionSummary &s : sessions) {
        ProjectSessionChip::Inputs in;
        in.summary = s;
        in.billed = m_inputs.billedNames.contains(s.name);
        in.hasSticky = m_inputs.stickyNames.contains(s.name);
        in.assignTargets = m_inputs.assignTargets;
        in.showUnassign = true;
        // take also removes the entry, so whatever is still in byName after the loop belongs to
        // sessions no longer listed.
        ProjectSessionChip *chip = byName.take(s.name);
        if (chip) {
            // New inputs are enough: the callbacks of a kept chip are bound to the same name, and
            // m_actions does not change after construction.
            chip->setInputs(in);
        } else {
            const ProjectInspectorActions &a = m_actions;
            const QString name = s.name;
            // Each callback holds its own copy of the function and the name, so it depends neither
            // on this sheet nor on the session list. onTap is left unset, which means a click on
            // these chips triggers nothing and they show no tooltip.
            ProjectSessionChip::Actions actions;
            actions.onAssign = [fn = a.onAssign, name](const QString &id) { if (fn) fn(name, id); };
            actions.onUnassign = [fn = a.onUnassign, name] { if (fn) fn(name); };
            actions.onResetAuto = [fn = a.onResetAuto, name] { if (fn) fn(name); };
            actions.onSplit = [fn = a.onSplit, name] { if (fn) fn(name); };
            actions.onMerge = [fn = a.onMerge, name] { if (fn) fn(name); };
            actions.onDelete = [fn = a.onDelete, name] { if (fn) fn(name); };
            actions.onInspect = [fn = a.onInspectSession, name] { if (fn) fn(name); };
            chip = new ProjectSessionChip(in, std::move(actions));
        }
        next.append(chip);
    }
    for (ProjectSessionChip *gone : std::as_const(byName)) {
        m_chipColumn->removeWidget(gone);
        // Hidden at once, because deletion waits for the event loop and the chip would otherwise
        // stay on screen outside the layout.
        gone->hide();
        gone->deleteLater();
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        // Places before i are already final, so moving a chip here cannot disturb them. A new chip
        // has index -1 and is always inserted; a chip already in place is left alone.
        if (m_chipColumn->indexOf(next[i]) != int(i)) {
            m_chipColumn->removeWidget(next[i]);
            m_chipColumn->insertWidget(int(i), next[i]);
        }
        next[i]->show();
    }
    m_chips = next;
}
