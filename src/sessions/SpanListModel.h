#pragma once

#include "models/SessionSpans.h"

#include <QAbstractListModel>
#include <QStringList>

// The spans of one session as a list: a session worked on for years can hold
// thousands of rows, so the inspect sheet draws them through a view, not a widget each.
class SpanListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    SpanListModel(QList<SessionSpans::Span> spans, QString sessionName, QObject *parent = nullptr);

    // The texts of one line, top to bottom and then its duration: the application,
    // the project line when it shows, the times when there is a start.
    static QStringList lineTexts(const SessionSpans::Span &span, const QString &sessionName);

    const SessionSpans::Span &span(int row) const { return m_spans.at(row); }
    const QString &sessionName() const { return m_sessionName; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<SessionSpans::Span> m_spans;
    QString m_sessionName;
};
