#include "migration/V1MigrationAlerts.h"

#include "migration/V1MigrationTexts.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace V1MigrationAlerts {

namespace {
constexpr int kMinimumWidth = 420;

QMessageBox *alert(QWidget *parent, const QString &title, const QString &message)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::RichText);
    box->setText(QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>"));
    // Paths and failure texts come from outside: escaped, so they are never read as markup.
    box->setInformativeText(QStringLiteral("<p>") + message.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                            + QStringLiteral("</p>"));
    // Message boxes size themselves to the shortest line they can; long paths then
    // wrap into a narrow column. A spacer across the grid keeps the alert readable.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}
}

QMessageBox *offer(QWidget *parent, const QString &program)
{
    QMessageBox *box = alert(parent, V1MigrationTexts::offerTitle(), V1MigrationTexts::offerMessage(program));
    QPushButton *cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setEscapeButton(cancel);
    box->setDefaultButton(ok);
    return box;
}

bool acceptedOffer(const QMessageBox *offer)
{
    const auto *clicked = offer->clickedButton();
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
