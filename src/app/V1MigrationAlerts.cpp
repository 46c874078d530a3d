/*
 * Builds the message boxes for the migration offer and its result from one shared helper. offer()
 * and result() return a box that is not yet shown, so the caller decides when to open it and reads
 * the answer to an offer with acceptedOffer(); showResultAlone() shows its box straight away.
 */
#include "app/V1MigrationAlerts.h"

#include "app/V1MigrationTexts.h"

#include <QMessageBox>
#include <QPushButton>

namespace V1MigrationAlerts {

namespace {
QMessageBox *alert(QWidget *parent, const QString &title, const QString &message)
{
    auto *box = new QMessageBox(parent);
    // The box deletes itself once closed, so callers must not keep the pointer past that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality needs a parent to block; without one the box stands free.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    // Paths and failure texts come from outside: escaped, so they are never read as markup.
    box->setInformativeText(QStringLiteral("<p>") + message.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                            + QStringLiteral("</p>"));
    return box;
}
}

QMessageBox *offer(QWidget *parent)
{
    QMessageBox *box = alert(parent, V1MigrationTexts::offerTitle(), V1MigrationTexts::offerMessage());
    QPushButton *cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setEscapeButton(cancel);
    box->setDefaultButton(ok);
    return box;
}

bool acceptedOffer(const QMessageBox *offer)
{
    // Null until a button has been clicked, which counts as not accepted.
    const auto *clicked = offer->clickedButton();
    // buttonRole() takes a non-const pointer, hence the cast; nothing is changed through it.
    return clicked && offer->buttonRole(const_cast<QAbstractButton *>(clicked)) == QMessageBox::AcceptRole;
}

QMessageBox *result(QWidget *parent, const QString &message)
{
    QMessageBox *box = alert(parent, V1MigrationTexts::resultTitle(), message);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    return box;
}

void showResultAlone(const QString &message)
{
    result(nullptr, message)->show();
}

} // namespace V1MigrationAlerts
