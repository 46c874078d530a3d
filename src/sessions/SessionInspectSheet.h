#pragma once

#include "kit/SheetFrame.h"
#include "models/LatestWork.h"
#include "models/SessionSpans.h"

#include <memory>

class BrandLabel;
class QListView;
class SpanListModel;

// Lists the stretches of work behind one session, read-only: application, time of
// day and length of each, and the total. The spans are gathered once, on a worker
// from the shared log, and fill the sheet when they arrive.
class SessionInspectSheet : public SheetFrame
{
    Q_OBJECT
public:
    struct Input
    {
        QString sessionName;
        // None: the sheet reads the log itself, in place (checks that need it at once).
        SessionLogService *logs = nullptr;
    };

    static constexpr QSize kSize{460, 440};

    explicit SessionInspectSheet(const Input &input, QWidget *parent = nullptr);

    const QList<SessionSpans::Span> &spans() const { return m_spans; }
    QString countText() const;
    QString totalText() const;
    // The texts of each listed line, top to bottom (for checks and accessibility).
    QList<QStringList> lineTexts() const;
    QListView *list() const { return m_list; }
    bool loaded() const { return m_loaded; }

protected:
    void act() override;

private:
    void load();
    void showSpans(QList<SessionSpans::Span> spans);

    QString m_sessionName;
    std::unique_ptr<SessionLogService> m_ownLogs;
    SessionLogService *m_logs;
    LatestWork<QList<SessionSpans::Span>> m_work;
    bool m_loaded = false;
    QList<SessionSpans::Span> m_spans;
    SpanListModel *m_model = nullptr;
    QListView *m_list = nullptr;
    BrandLabel *m_count = nullptr;
    BrandLabel *m_total = nullptr;
};
