#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Everything the tray panel draws, already turned into display texts. The panel
// builds it from the tracker state and its files; the content widget only draws it,
// so every header variant can be drawn and checked from a value.
struct MenuBarPanelModel
{
    bool trackingOffBanner = false;

    struct Header
    {
        bool tracking = false;
        // Any header but tracking: a title over a subtitle.
        QString title;
        QString subtitle;
        // Tracking: "application · duration suffix", the project, then a caption.
        QString application;
        QString duration;
        QString suffix;  // " · on a break", " · idle", " · paused" or empty
        QString project;
        QString caption; // empty: no caption line
        bool operator==(const Header &) const = default;
    } header;

    enum class PauseRow { None, BackToWork, Resume, Pause };
    PauseRow pauseRow = PauseRow::None;

    bool showLightroom = false;
    QStringList albums;
    std::optional<QString> selectedAlbum; // absent: "Automatic"
    std::optional<QString> autoAlbum;

    bool bundleActive = false;
    QString bundleName;
    QString bundleElapsed;

    bool operator==(const MenuBarPanelModel &) const = default;
};
