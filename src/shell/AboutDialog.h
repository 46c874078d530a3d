#pragma once

#include <QDialog>

// "About Hourloom": the logo at a readable size, the name and the version, in a
// box wide enough for any window manager to show its whole title.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(const QString &version, QWidget *parent = nullptr);

    static QString versionText(const QString &version);
};
