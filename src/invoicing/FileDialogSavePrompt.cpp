#include "invoicing/FileDialogSavePrompt.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

std::optional<QString> FileDialogSavePrompt::ask(const QString &defaultFileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // On the heap and watched: the dialog runs its own event loop, in which its
    // parent may go away and take it along.
    QPointer<QFileDialog> dialog = new QFileDialog(m_parent, QString(), QDir(folder).filePath(defaultFileName),
                                                   QStringLiteral("PDF files (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A static getSaveFileName cannot add the suffix to a name typed without it.
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setWindowModality(Qt::WindowModal);
    const int answer = dialog->exec();
    if (!dialog)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    delete dialog;
    if (answer != QDialog::Accepted || chosen.isEmpty())
        return std::nullopt;
    return chosen.constFirst();
}
