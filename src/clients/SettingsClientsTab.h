#pragma once

#include "models/ClientsListData.h"

#include <QList>
#include <QWidget>

#include <optional>

class BrandLabel;
class ClientRowWidget;
class DataChangeBus;
class FailureLine;
class QStackedWidget;
class QVBoxLayout;
class SheetButton;
class SheetPresenter;

// The Settings window's Clients page: the client list with each client's colour
// and contact, and where clients are created, edited and deleted. It re-reads the
// client files when it is shown and on every data change while it stays on screen.
class SettingsClientsTab : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsClientsTab(DataChangeBus &changes, QWidget *parent = nullptr);

    ClientsListData &data() { return m_data; }
    QList<ClientRowWidget *> rows() const { return m_rowWidgets; }
    SheetButton *newClientButton() const { return m_newClient; }
    SheetPresenter *sheets() const { return m_sheets; }
    bool showsEmptyState() const;
    // The red line under the header, empty while hidden.
    QString errorText() const;
    // The line that says the client list can't be read, empty while hidden.
    QString noticeText() const;

    void presentNewClient();
    void presentEdit(const QString &name);
    void presentDelete(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildEmptyState();
    void showRows();
    void remove(const QString &name);
    // Refreshes the list; when that rebuilds the rows, the focus goes to the row
    // named `name`, else the one now at `index` (a deleted row's neighbour), else
    // to "New Client".
    void refreshFocusing(const QString &name, qsizetype index);
    qsizetype rowIndex(const QString &name) const;
    void placeFocus();
    // Each row's Edit and delete buttons, in Tab order, and their keys in `keys`.
    QList<QWidget *> rowButtons(QStringList *keys) const;

    ClientsListData m_data;
    SheetPresenter *m_sheets = nullptr;
    SheetButton *m_newClient = nullptr;
    BrandLabel *m_error = nullptr;
    FailureLine *m_notice = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_list = nullptr;
    QList<ClientRowWidget *> m_rowWidgets;
    struct FocusAfter
    {
        QString name;
        qsizetype index = 0;
    };
    std::optional<FocusAfter> m_focusAfter;
};
