#include "kit/SheetPresenter.h"

#include <QDialog>

SheetPresenter::SheetPresenter(QObject *parent) : QObject(parent) {}

bool SheetPresenter::present(QDialog *sheet, std::function<void()> onFinished)
{
    if (!sheet || isPresenting())
        return false;
    m_current = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet, onFinished = std::move(onFinished)] {
        if (m_current == sheet)
            m_current = nullptr;
        if (onFinished)
            onFinished();
        Q_EMIT finished();
    });
    sheet->open();
    return true;
}

void SheetPresenter::presentChild(QDialog *parentSheet, QDialog *child, std::function<void()> onFinished)
{
    if (!parentSheet || !child)
        return;
    child->setParent(parentSheet, child->windowFlags() | Qt::Sheet);
    child->setWindowModality(Qt::WindowModal);
    if (onFinished)
        connect(child, &QDialog::finished, this, [onFinished = std::move(onFinished)] { onFinished(); });
    // A child never outlives the sheet it belongs to.
    connect(parentSheet, &QDialog::finished, child, &QDialog::reject);
    child->open();
}

QDialog *SheetPresenter::dismiss()
{
    QDialog *sheet = m_current;
    if (!sheet)
        return nullptr;
    m_current = nullptr;
    sheet->disconnect(this);
    sheet->close();
    return sheet;
}
