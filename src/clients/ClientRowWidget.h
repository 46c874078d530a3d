#pragma once

#include "models/ClientsListData.h"

#include <QWidget>

class BorderlessButton;
class OneLineLabel;

// One client in the Settings window's list: its dot, its name over its contact, and
// the Edit and delete buttons, on a rounded panel card.
class ClientRowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ClientRowWidget(const ClientsListData::Row &row, QWidget *parent = nullptr);

    const ClientsListData::Row &row() const { return m_row; }
    BorderlessButton *editButton() const { return m_edit; }
    BorderlessButton *deleteButton() const { return m_delete; }
    OneLineLabel *nameLabel() const { return m_name; }
    // The dot's colour where the row is drawn.
    QColor dotColor() const;

Q_SIGNALS:
    void editRequested(const QString &name);
    void deleteRequested(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClientsListData::Row m_row;
    QWidget *m_dot = nullptr;
    OneLineLabel *m_name = nullptr;
    BorderlessButton *m_edit = nullptr;
    BorderlessButton *m_delete = nullptr;
};
