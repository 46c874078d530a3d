/*
 * Builds a one-field alert and turns its closing into an optional name. ask opens the dialog and
 * returns at once; when the dialog finishes, answer maps the result and the field's text to a name
 * or to nothing.
 */
#include "tray/MajorSessionNamePrompt.h"

#include <QLineEdit>

MajorSessionNamePrompt::MajorSessionNamePrompt()
    : BrandAlert(QStringLiteral("Start a bundle session"),
                 QStringLiteral("Name this session. Hourloom bundles the time you spend across all your apps into one "
                                "session until you stop."))
{
    setObjectName(QStringLiteral("majorSessionNamePrompt"));
    m_field = new QLineEdit(this);
    m_field->setFixedSize(240, 24);
    m_field->setPlaceholderText(QStringLiteral("e.g. Client day"));
    m_field->setAccessibleName(QStringLiteral("Session name"));
    setAccessory(m_field);
    setDefaultButton(addButton(QStringLiteral("Start"), Role::Accept));
    addButton(QStringLiteral("Cancel"), Role::Cancel);
}

std::optional<QString> MajorSessionNamePrompt::answer(bool started, const QString &typed)
{
    if (!started)
        return std::nullopt;
    // A blank name counts as a cancel: "  Day " gives "Day", while "   " gives nothing.
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

MajorSessionNamePrompt *MajorSessionNamePrompt::ask(QObject *receiver, Answer done)
{
    auto *prompt = new MajorSessionNamePrompt;
    prompt->setWindowModality(Qt::ApplicationModal);
    // The receiver as context: a receiver destroyed meanwhile never hears the answer.
    connect(prompt, &QDialog::finished, receiver, [prompt, done](int result) {
        // The field is read at closing time, so the callback gets the text as the user left it.
        done(answer(result == QDialog::Accepted, prompt->nameField()->text()));
    });
    prompt->open();
    prompt->raise();
    prompt->activateWindow();
    return prompt;
}
