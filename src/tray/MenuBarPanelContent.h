#pragma once

#include "tray/MenuBarPanelModel.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

// The rows of the tray panel, drawn from a MenuBarPanelModel. It owns no state
// beyond the model it was last given and reports every click as a signal.
class MenuBarPanelContent : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 260;

    explicit MenuBarPanelContent(QWidget *parent = nullptr);

    // Rebuilds the rows only when the model differs from the one shown.
    void setModel(const MenuBarPanelModel &model);
    const MenuBarPanelModel &model() const { return m_model; }

    // Row texts for tests and for the tray's context menu.
    static QString pauseRowTitle(MenuBarPanelModel::PauseRow row);
    // For the keyboard when the panel opens: Up and Down then move between the rows.
    void focusFirstRow();

Q_SIGNALS:
    void trackingOffBannerClicked();
    void pauseRowClicked(MenuBarPanelModel::PauseRow row);
    void albumChosen(const std::optional<QString> &album); // absent: "Automatic"
    void startBundleClicked();
    void stopBundleClicked();
    void openHourloomClicked();
    void settingsClicked();
    void developmentFundClicked();
    void quitClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void addDivider();
    void addHeader();
    void addPauseRow();
    void addLightroomSection();
    void addBundleRow();
    void addActionRows();

    MenuBarPanelModel m_model;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_built = false;
};
