#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QWindow;

// Keeps the keyboard on a window-modal sheet. A click on the window behind it
// makes the window manager focus that window, which the sheet blocks: its keys,
// the sheet's and the program's shortcuts alike, are then dropped until the user
// clicks the sheet itself. The keeper hands the activation back to the sheet. It
// lives as long as the sheet and stops caring once the sheet is hidden.
class SheetFocusKeeper : public QObject
{
    Q_OBJECT
public:
    // Attaches a keeper to `sheet`; a second call for the same sheet does nothing.
    static void keep(QDialog *sheet);
    // Puts the focus on the sheet's first field, else on its default button, unless
    // the sheet chose a field of its own: text typed at once goes there.
    static void focusFirstField(QDialog *sheet);

private:
    explicit SheetFocusKeeper(QDialog *sheet);
    void focusWindowChanged(QWindow *window);
    bool blocks(const QWindow *window) const;
    void giveBack();

    QDialog *m_sheet;
    bool m_pending = false;
};
