#pragma once

#include "kit/AppTab.h"

#include <QWidget>

// One tab's row in the sidebar: selection bar, symbol, title and, while badgeCount is
// at least 1, a small red dot that carries no number. It takes keyboard focus, so the
// tabs can be reached without a mouse: Return or Space choose it, the arrow keys ask
// the sidebar for the neighbouring row.
class SidebarRow : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarRow(AppTab tab, QWidget *parent = nullptr);

    AppTab tab() const { return m_tab; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    int badgeCount() const { return m_badgeCount; }
    void setBadgeCount(int count);
    bool showsDot() const { return m_badgeCount >= 1; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked(AppTab tab);
    void stepRequested(int delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    AppTab m_tab;
    bool m_selected = false;
    int m_badgeCount = 0;
};
