#pragma once

#include "data/PrefsStore.h"
#include "kit/FormPage.h"

#include <QList>
#include <utility>

class BrandText;
class PrefsNotifications;
class QLineEdit;
class QPlainTextEdit;

// The page under the Profile and Invoice Defaults tabs: each tab
// holds its own copy of the whole snapshot, reloads it from the file every time
// it comes on screen, and saves the whole of it at every keystroke once loaded.
// An appearance that finds the file different from the copy saves once, so keys
// missing from the file are added and empty terms and tax come back as "Net 15"
// and "0". While saving fails a red line above the first section says so.
class PrefsFormPage : public FormPage
{
    Q_OBJECT
public:
    using Field = QString PrefsStore::Snapshot::*;

    explicit PrefsFormPage(PrefsNotifications &notices, QWidget *parent = nullptr);

    const PrefsStore::Snapshot &snapshot() const { return m_snap; }
    bool loaded() const { return m_loaded; }
    // The control bound to a field: a QLineEdit or a QPlainTextEdit.
    QWidget *control(Field field) const;
    // Red, hidden while saving works.
    BrandText *failureLine() const { return m_failure; }

protected:
    // A one-line field bound to one snapshot field, at most 320 wide.
    QLineEdit *lineField(Field field);
    // A multi-line editor on a rounded box, 60 to `maxHeight` high, scrolling
    // inside itself; returns the box, which holds the editor.
    QWidget *textEditor(Field field, int maxHeight, const QString &name); // `name` as the label reads

    void showEvent(QShowEvent *event) override;

private:
    void appear();
    void change(Field field, const QString &text);
    void save();
    void fill();

    PrefsNotifications &m_notices;
    PrefsStore::Snapshot m_snap;
    bool m_loaded = false;
    QList<std::pair<QLineEdit *, Field>> m_lines;
    QList<std::pair<QPlainTextEdit *, Field>> m_editors;
    BrandText *m_failure;
};
