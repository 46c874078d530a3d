#pragma once

#include "kit/CardFrame.h"
#include "models/ArchiveGroup.h"

class ArchiveLogModel;
class BrandLabel;
class QListView;

// One session's logs on a card drawn in the appearance opposite to the window's:
// name, summary, total and state over a gradient bar, the logs, and the total.
class ArchiveSessionCard : public CardFrame
{
    Q_OBJECT
public:
    explicit ArchiveSessionCard(QWidget *parent = nullptr);

    void setGroup(const ArchiveGroup &group);

    // For tests.
    QStringList headerTexts() const; // name, subtitle, total, state label
    QString footerTotal() const;
    QListView *logList() const { return m_list; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followWindowAppearance();

    BrandLabel *m_name;
    BrandLabel *m_subtitle;
    BrandLabel *m_total;
    class StatePill *m_pill;
    ArchiveLogModel *m_logs;
    QListView *m_list;
    BrandLabel *m_footerTotal;
};
