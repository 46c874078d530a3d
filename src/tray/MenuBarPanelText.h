#pragma once

#include "tray/MenuBarPanelStyle.h"

#include <QFont>
#include <QWidget>

// One line of plain text in a panel colour role, cut at the tail when it does not fit.
class MenuBarPanelText : public QWidget
{
    Q_OBJECT
public:
    MenuBarPanelText(const QString &text, const QFont &font, MenuBarPanelStyle::Role role,
                     QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QFont m_font;
    MenuBarPanelStyle::Role m_role;
};
