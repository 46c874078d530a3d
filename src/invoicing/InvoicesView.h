#pragma once

#include "data/InvoiceRecord.h"
#include "models/InvoiceActions.h"
#include "models/InvoicesData.h"

#include <QList>
#include <QWidget>
#include <functional>

class BrandLabel;
class FailureLine;
class DataChangeBus;
class DataChangeFollower;
class DesktopActions;
class EmptyStateView;
class InvoiceFilterPill;
class InvoicePreviewPane;
class InvoicesListModel;
class PdfPreview;
class QListView;
class QMenu;
class RadioGroup;
class QStackedWidget;

// The Invoices tab: filter pills with counts, the list of invoices beside the
// selected one's PDF, and each row's menu. It draws from its model and changes
// files only through the row actions; the refresh that follows shows the result.
class InvoicesView : public QWidget
{
    Q_OBJECT
public:
    // `pdf` is lent for the screen's life.
    InvoicesView(InvoicesData &data, DesktopActions &desktop, DataChangeBus &changes, PdfPreview &pdf,
                 QWidget *parent = nullptr);

    InvoicesData &data() const { return m_data; }
    QList<InvoiceFilterPill *> pills() const { return m_pills; }
    QListView *list() const { return m_list; }
    InvoicePreviewPane *preview() const { return m_preview; }
    QString countLine() const;  // "5 invoices · 2 overdue"
    QString emptyText() const;  // the list's empty text, empty while rows show
    QString errorText() const;  // the failure line above the list, empty when none
    QString noticeText() const; // the unreadable files' notice above the list, empty when none

    // The row's menu, as a secondary click opens it; the caller owns it.
    QMenu *contextMenuForRow(int row);

    void chooseFilter(InvoicesData::Filter filter);
    void markPaid(const InvoiceRecord &record);
    void markUnpaid(const InvoiceRecord &record);
    void mark(std::function<InvoiceActions::Result()> action);
    void clearFromList(const InvoiceRecord &record);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildFilterBar();
    QWidget *buildCountLine();
    QWidget *buildMasterDetail(PdfPreview &pdf);
    void showRows();
    void showSelection();
    void showError(const QString &text);
    void showNotice();
    void selectRow(const QModelIndex &index);

    InvoicesData &m_data;
    DesktopActions &m_desktop;
    QList<InvoiceFilterPill *> m_pills;
    RadioGroup *m_filterGroup;
    BrandLabel *m_count = nullptr;
    QWidget *m_overdue = nullptr;
    BrandLabel *m_overdueCount = nullptr;
    BrandLabel *m_error = nullptr;
    FailureLine *m_notice = nullptr;
    QStackedWidget *m_master = nullptr;
    EmptyStateView *m_emptyMaster = nullptr;
    QListView *m_list = nullptr;
    InvoicesListModel *m_rows = nullptr;
    InvoicePreviewPane *m_preview = nullptr;
    DataChangeFollower *m_follower = nullptr;
};
