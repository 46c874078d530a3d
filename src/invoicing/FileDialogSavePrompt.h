#pragma once

#include "models/InvoiceGeneration.h"

#include <QPointer>
#include <QWidget>

// Asks with the desktop's save dialog, starting in the Desktop folder (else the
// home folder) at the proposed name, for a PDF file.
class FileDialogSavePrompt : public SavePathPrompt
{
public:
    explicit FileDialogSavePrompt(QWidget *parent) : m_parent(parent) {}
    std::optional<QString> ask(const QString &defaultFileName) override;

private:
    QPointer<QWidget> m_parent;
};
