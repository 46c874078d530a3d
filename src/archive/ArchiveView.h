#pragma once

#include "kit/BrandAlert.h"
#include "kit/RowListView.h"
#include "models/ArchiveGroup.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class FiguresGate;
class ArchiveData;
class ArchiveListModel;
class ArchiveLogDetail;
class ArchiveSearchBar;
class BrandLabel;
class OneLineLabel;
class DataChangeBus;
class DataChangeFollower;
class EmptyStateView;
class FailureLine;
class QMenu;
class QStackedWidget;
class TabSwitchBus;

// The Archive tab: every session on disk with its logs and billing state, a search
// over names and apps, and the actions of a session's menu. It draws from its
// model and is built anew whenever its tab is chosen.
class ArchiveView : public QWidget
{
    Q_OBJECT
public:
    ArchiveView(ArchiveData &data, DataChangeBus &changes, TabSwitchBus &tabs, QWidget *parent = nullptr);

    ArchiveData &data() const { return m_data; }

    // The actions of a session's menu.
    void viewInProjects();
    void restoreToProjects(const ArchiveGroup &group);
    void clearFromList(const ArchiveGroup &group);
    // Asks first; the alert deletes the group as it was when asked.
    void askToDelete(const ArchiveGroup &group);

    // For tests and screenshots.
    QMenu *contextMenuForRow(int row);
    ArchiveSearchBar *searchBar() const { return m_search; }
    RowListView *list() const { return m_list; }
    ArchiveListModel *rows() const { return m_rows; }
    ArchiveLogDetail *detail() const { return m_detail; }
    QString countText() const;    // "3 sessions" and the matching part when shown
    QString emptyListText() const; // empty while the list shows rows
    QString emptyListSymbol() const;
    QString failure() const;
    BrandAlert *deleteAlert() const { return m_alert; }
    const std::optional<ArchiveGroup> &deleteTarget() const { return m_deleteTarget; }

private:
    QWidget *buildCountLine();
    QWidget *buildMasterDetail();
    void showRows();
    void showSelection();
    // The row after `name` among those shown, else the one before.
    std::optional<QString> neighbourOf(const QString &name) const;
    void report(const QString &failure);

    ArchiveData &m_data;
    TabSwitchBus &m_tabs;
    DataChangeFollower *m_follower = nullptr;
    FiguresGate *m_gate;
    ArchiveSearchBar *m_search = nullptr;
    BrandLabel *m_count = nullptr;
    OneLineLabel *m_matching = nullptr;
    FailureLine *m_failure = nullptr;
    QStackedWidget *m_master = nullptr;
    EmptyStateView *m_emptyList = nullptr;
    ArchiveListModel *m_rows = nullptr;
    QWidget *m_listHolder = nullptr;
    RowListView *m_list = nullptr;
    ArchiveLogDetail *m_detail = nullptr;
    std::optional<ArchiveGroup> m_deleteTarget;
    QPointer<BrandAlert> m_alert;
};
