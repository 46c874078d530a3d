#include "tray/MajorSessionNamePrompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MajorSessionNamePrompt::MajorSessionNamePrompt(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hourloom"));
    setObjectName(QStringLiteral("majorSessionNamePrompt"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(8);

    auto *message = new QLabel(QStringLiteral("Start a bundle session"), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    layout->addWidget(message);

    auto *info = new QLabel(QStringLiteral("Name this session. Hourloom bundles the time you spend across all "
                                           "your apps into one session until you stop."), this);
    info->setWordWrap(true);
    layout->addWidget(info);

    m_field = new QLineEdit(this);
    m_field->setFixedSize(240, 24);
    m_field->setPlaceholderText(QStringLiteral("e.g. Client day"));
    layout->addWidget(m_field);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *start = buttons->addButton(QStringLiteral("Start"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    start->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    setFixedWidth(340);
}

std::optional<QString> MajorSessionNamePrompt::answer(bool started, const QString &typed)
{
    if (!started)
        return std::nullopt;
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

MajorSessionNamePrompt *MajorSessionNamePrompt::ask(QObject *receiver, Answer done)
{
    auto *prompt = new MajorSessionNamePrompt;
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowModality(Qt::ApplicationModal);
    // The receiver as context: a receiver destroyed meanwhile never hears the answer.
    connect(prompt, &QDialog::finished, receiver, [prompt, done](int result) {
        done(answer(result == QDialog::Accepted, prompt->nameField()->text()));
    });
    prompt->open();
    prompt->raise();
    prompt->activateWindow();
    return prompt;
}
