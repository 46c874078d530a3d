/*
 * Shows the spans of one session in a sheet, with their count and total in the footer. The
 * constructor listens to the log service and calls load(), which hands the building of the spans
 * to m_work as soon as a settled log exists; showSpans() then fills the sheet. Until that point
 * the model, list and labels do not exist. Once spans have been shown, later changes of the log no
 * longer start a load.
 */
#include "sessions/SessionInspectSheet.h"

#include "kit/BrandLabel.h"
#include "kit/RowListAccessible.h"
#include "kit/SheetButton.h"
#include "sessions/SessionSheetTexts.h"
#include "sessions/SpanLineDelegate.h"
#include "sessions/SpanListModel.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QListView>
#include <QVBoxLayout>

SessionInspectSheet::SessionInspectSheet(const Input &input, QWidget *parent)
    : SheetFrame(Look{kSize, QStringLiteral("info.circle.fill"), input.sessionName, QString(), QString(),
                      QStringLiteral("Done"), 8, false},
                 parent)
    , m_sessionName(input.sessionName)
    , m_ownLogs(input.logs ? nullptr : std::make_unique<SessionLogService>(nullptr, SessionLogService::Mode::inPlace))
    , m_logs(input.logs ? input.logs : m_ownLogs.get())
    , m_work(*m_logs, this, [this](QList<SessionSpans::Span> spans) { showSpans(std::move(spans)); })
{
    connect(m_logs, &SessionLogService::changed, this, [this] {
        if (!m_loaded)
            load();
    });
    load();
}

void SessionInspectSheet::load()
{
    const DecodedLog *log = m_logs->settled();
    if (!log)
        return; // changed() brings the reading
    const QString name = m_sessionName;
    // Only the session's own rows are made again from the reading, not the whole log's.
    m_work.start([log = log->log, name] {
        SessionLogService::lowerThisThread();
        return SessionSpans::build(SessionsFile{log->rowsNamed(name), std::nullopt}, name);
    });
}

void SessionInspectSheet::showSpans(QList<SessionSpans::Span> spans)
{
    // Set only when spans arrive, not when the work starts, so a change of the log in between
    // loads again.
    m_loaded = true;
    m_spans = std::move(spans);
    setSubtitle(SessionSheetTexts::inspectDates(m_spans));
    // An empty session gets a line of text and no list; count and total are added in both cases.
    if (m_spans.isEmpty()) {
        body()->addWidget(new BrandLabel(SessionSheetTexts::inspectEmpty(), BrandFont::caption(), BrandColor::muted(), this));
    } else {
        m_model = new SpanListModel(m_spans, m_sessionName, this);
        m_list = new QListView(this);
        RowListAccessible::follow(m_list);
        m_list->setModel(m_model);
        m_list->setItemDelegate(new SpanLineDelegate(m_list));
        m_list->setAccessibleName(QStringLiteral("Spans"));
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Batched layout spreads the work over the event loop, 200 rows at a time, so the sheet
        // can respond meanwhile.
        m_list->setLayoutMode(QListView::Batched); // a long session lays out a slice at a time
        m_list->setBatchSize(200);
        m_list->viewport()->setAutoFillBackground(false);
        body()->addWidget(m_list, 1);
        letBodyFill();
    }
    m_count = new BrandLabel(SessionSheetTexts::spanCount(m_spans.size()), BrandFont::caption(), BrandColor::muted(), this);
    footer()->insertWidget(0, m_count);
    m_total = new BrandLabel(SessionSheetTexts::inspectTotal(SessionSpans::totalSeconds(m_spans)),
                             BrandFont::bodyBold(), BrandColor::text(), this);
    // Inserting the total at the button's index pushes the button right, and the gap goes between
    // them: with the button at 2, the total takes 2, the gap 3 and the button 4.
    const int actionAt = footer()->indexOf(actionButton());
    footer()->insertWidget(actionAt, m_total);
    footer()->insertSpacing(actionAt + 1, 8);
}

QString SessionInspectSheet::countText() const
{
    // Empty until showSpans() has made the label.
    return m_count ? m_count->fullText() : QString();
}

QString SessionInspectSheet::totalText() const
{
    return m_total ? m_total->fullText() : QString();
}

QList<QStringList> SessionInspectSheet::lineTexts() const
{
    // Built from the spans rather than the view, so rows not yet laid out are included; before
    // loading the result is empty.
    QList<QStringList> texts;
    for (const SessionSpans::Span &span : m_spans)
        texts << SpanListModel::lineTexts(span, m_sessionName);
    return texts;
}

void SessionInspectSheet::act()
{
    // The sheet only displays, so its action has nothing to save and just closes it.
    accept();
}
