/*
 * Keeps a page of text fields in step with the preferences file, saving on each edit without a
 * separate save button. Every field is bound to a member of one snapshot: edits go through
 * change() into the snapshot and on to save(), while showing the page runs appear(), which rereads
 * the file and refills the fields. A save writes the whole snapshot, not just the edited member,
 * which is why the reread on each show matters. A failed save shows a message at the top until a
 * later one succeeds.
 */
#include "settings/PrefsFormPage.h"

#include "data/FileTrouble.h"
#include "kit/BrandText.h"
#include "kit/RoundedBox.h"
#include "settings/SettingsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr int kFieldWidth = 320;
constexpr int kEditorMinHeight = 60;
constexpr int kEditorInset = 6;
}

PrefsFormPage::PrefsFormPage(PrefsNotifications &notices, QWidget *parent)
    : FormPage(parent)
    , m_notices(notices)
    , m_failure(new BrandText(QString(), BrandFont::caption(), BrandText::fixed(BrandColor::red())))
{
    // Above the first section, where it is seen from any field.
    m_failure->hide();
    addBlock(m_failure);
}

QLineEdit *PrefsFormPage::lineField(Field field)
{
    auto *edit = new QLineEdit;
    edit->setFont(BrandFont::body());
    edit->setFixedWidth(kFieldWidth);
    edit->setText(m_snap.*field);
    // Reacts to typing only; setText() does not trigger it.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) { change(field, text); });
    m_lines << std::pair{edit, field};
    return edit;
}

QWidget *PrefsFormPage::textEditor(Field field, int maxHeight, const QString &name)
{
    auto *box = new RoundedBox(6, BrandColor::panel2(), std::nullopt);
    box->setFixedWidth(kFieldWidth);
    box->setMinimumHeight(kEditorMinHeight);
    box->setMaximumHeight(maxHeight);
    auto *inset = new QVBoxLayout(box);
    inset->setContentsMargins(kEditorInset, kEditorInset, kEditorInset, kEditorInset);
    auto *edit = new QPlainTextEdit(box);
    edit->setAccessibleName(name); // its label names the box around it
    edit->setFont(BrandFont::body());
    edit->setFrameShape(QFrame::NoFrame);
    edit->setTabChangesFocus(true);
    // The box is the editor's face; its own background would hide the corners.
    edit->viewport()->setAutoFillBackground(false);
    QPalette clear = edit->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(clear);
    // Set before the connection below, because textChanged also fires for text set by the program.
    edit->setPlainText(m_snap.*field);
    inset->addWidget(edit);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] { change(field, edit->toPlainText()); });
    m_editors << std::pair{edit, field};
    return box;
}

// For a multi-line field this is the editor itself, not the box that textEditor() returned. A
// field that was never bound gives null.
QWidget *PrefsFormPage::control(Field field) const
{
    for (const auto &[edit, bound] : m_lines) {
        if (bound == field)
            return edit;
    }
    for (const auto &[edit, bound] : m_editors) {
        if (bound == field)
            return edit;
    }
    return nullptr;
}

void PrefsFormPage::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and does not reread the file.
    FormPage::showEvent(event);
    // Every switch back to the tab, not only the first: the other tab and the
    // invoice wizard write the same file.
    if (!event->spontaneous())
        appear();
}

void PrefsFormPage::appear()
{
    const PrefsStore::Snapshot stored = PrefsStore::loadSnapshot();
    // Has to be compared before the assignment below, which would make the two equal.
    const bool differs = stored != m_snap;
    m_snap = stored;
    m_loaded = true;
    fill();
    if (differs)
        save();
}

void PrefsFormPage::change(Field field, const QString &text)
{
    // textChanged can report text that is the same as before; this avoids a needless write.
    if (m_snap.*field == text)
        return;
    m_snap.*field = text;
    // Until the file has been read, a change would write defaults over it.
    if (m_loaded)
        save();
}

void PrefsFormPage::save()
{
    if (PrefsStore::save(m_snap, m_notices)) {
        m_failure->hide();
        return;
    }
    // Chooses between two messages: one for a file that cannot be used at all, and one for a write
    // that failed for another reason.
    const bool unusable = PrefsStore::fileUnusable();
    m_failure->setText(unusable ? SettingsTexts::prefsSaveFailed(true)
                                : FileTrouble::saveFailed(SettingsTexts::prefsSaveFailed(false)));
    m_failure->setAccessibleName(m_failure->text());
    m_failure->show();
}

void PrefsFormPage::fill()
{
    for (const auto &[edit, field] : std::as_const(m_lines)) {
        // Filling is not an edit: with signals on, an editor would report the new text to
        // change(), which could save it again.
        const QSignalBlocker quiet(edit);
        // Equal text is left alone, because setting it would move the cursor and clear the undo
        // history each time the page is shown.
        if (edit->text() != m_snap.*field)
            edit->setText(m_snap.*field);
    }
    for (const auto &[edit, field] : std::as_const(m_editors)) {
        const QSignalBlocker quiet(edit);
        if (edit->toPlainText() != m_snap.*field)
            edit->setPlainText(m_snap.*field);
    }
}
