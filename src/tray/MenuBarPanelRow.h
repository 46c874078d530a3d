#pragma once

#include "tray/MenuBarPanelStyle.h"

#include <QAbstractButton>
#include <QFont>
#include <QString>
#include <optional>

// One clickable row of the tray panel: a symbol in a 16 px frame, a title, then
// either an inline "· detail" or a second line below the title. The whole row
// takes clicks. Names from outside (albums, sessions) are drawn as plain text.
class MenuBarPanelRow : public QAbstractButton
{
    Q_OBJECT
public:
    struct Look
    {
        QString symbol;
        MenuBarPanelStyle::Role symbolRole = MenuBarPanelStyle::Role::Primary;
        QString title;
        QFont titleFont = MenuBarPanelStyle::font(13);
        MenuBarPanelStyle::Role titleRole = MenuBarPanelStyle::Role::Primary;
        QString detail;   // inline after the title as "· detail"; empty: none
        QString subtitle; // second line; empty: none
        QFont subtitleFont = MenuBarPanelStyle::small();
        MenuBarPanelStyle::Role subtitleRole = MenuBarPanelStyle::Role::Muted;
        int verticalInset = 5;
        std::optional<MenuBarPanelStyle::Role> fill; // a resting background, rounded 8 px
    };

    // An action row drawn in one role (primary, destructive, amber).
    static Look action(const QString &title, const QString &symbol,
                       MenuBarPanelStyle::Role role = MenuBarPanelStyle::Role::Primary);

    explicit MenuBarPanelRow(const Look &look, QWidget *parent = nullptr);

    const Look &look() const { return m_look; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int textBlockHeight() const;

    Look m_look;
    bool m_hovered = false;
};
