#pragma once

#include <QDialog>

class QLabel;
class SheetButton;

// What "Check for Updates" in Settings shows: the running version and where
// newer builds come from for now. 460 wide, as tall as its text; Return or "OK"
// closes it.
class UpdatesStubSheet : public QDialog
{
    Q_OBJECT
public:
    explicit UpdatesStubSheet(const QString &currentVersion, QWidget *parent = nullptr);

    static constexpr int kWidth = 460;

    QLabel *versionLine() const { return m_version; }
    SheetButton *okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_version;
    SheetButton *m_ok;
};
