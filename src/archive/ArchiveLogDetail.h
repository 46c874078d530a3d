#pragma once

#include <QWidget>

class ArchiveSessionCard;
class EmptyStateView;
class QStackedWidget;
struct ArchiveGroup;

// The Archive's detail pane: the selected session's card, or a placeholder when
// nothing is selected. It only displays.
class ArchiveLogDetail : public QWidget
{
    Q_OBJECT
public:
    explicit ArchiveLogDetail(QWidget *parent = nullptr);

    // Null shows the placeholder.
    void setGroup(const ArchiveGroup *group);

    bool showsCard() const;
    ArchiveSessionCard *card() const { return m_card; }
    EmptyStateView *placeholder() const { return m_placeholder; }

private:
    QStackedWidget *m_faces;
    EmptyStateView *m_placeholder;
    ArchiveSessionCard *m_card;
};
