#pragma once

#include "kit/SheetFrame.h"
#include "models/SessionSpans.h"

class BrandLabel;
class QListView;
class SpanListModel;

// Lists the stretches of work behind one session, read-only: application, time of
// day and length of each, and the total. The log is read once, when the sheet is made.
class SessionInspectSheet : public SheetFrame
{
    Q_OBJECT
public:
    struct Input
    {
        QString sessionName;
    };

    static constexpr QSize kSize{460, 440};

    explicit SessionInspectSheet(const Input &input, QWidget *parent = nullptr);

    const QList<SessionSpans::Span> &spans() const { return m_spans; }
    QString countText() const;
    QString totalText() const;
    // The texts of each listed line, top to bottom (for checks and accessibility).
    QList<QStringList> lineTexts() const;
    QListView *list() const { return m_list; }

protected:
    void act() override;

private:
    QString m_sessionName;
    QList<SessionSpans::Span> m_spans;
    SpanListModel *m_model = nullptr;
    QListView *m_list = nullptr;
    BrandLabel *m_count = nullptr;
    BrandLabel *m_total = nullptr;
};
