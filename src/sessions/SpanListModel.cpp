/*
 * Serves a fixed set of spans to the inspect sheet's view and composes the texts of each line.
 * lineTexts() is the single source of those texts: the delegate draws from it, and data() joins it
 * for tooltips and accessibility.
 */
#include "sessions/SpanListModel.h"

#include "kit/PlainText.h"
#include "data/DurationText.h"
#include "sessions/SessionSheetTexts.h"

SpanListModel::SpanListModel(QList<SessionSpans::Span> spans, QString sessionName, QObject *parent)
    : QAbstractListModel(parent), m_spans(std::move(spans)), m_sessionName(std::move(sessionName))
{
}

// Callers rely on the order: the name is always first and the duration always last, while the two
// lines between may be absent.
QStringList SpanListModel::lineTexts(const SessionSpans::Span &span, const QString &sessionName)
{
    QStringList texts{SessionSpans::displayName(span)};
    if (SessionSpans::showsProjectLine(span, sessionName))
        texts << *span.project;
    const QString times = SessionSheetTexts::spanTimes(span);
    if (!times.isEmpty()) // no start, no line
        texts << times;
    texts << formatHM(span.duration);
    return texts;
}

int SpanListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children of their own.
    return parent.isValid() ? 0 : int(m_spans.size());
}

QVariant SpanListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_spans.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return SessionSpans::displayName(m_spans.at(index.row()));
    // Qt renders a tooltip as rich text when it looks like markup, and application and project
    // names are free text.
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return PlainText::forAutoText(lineTexts(m_spans.at(index.row()), m_sessionName).join(QStringLiteral(", ")));
    default: return {};
    }
}
