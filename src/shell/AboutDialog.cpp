#include "shell/AboutDialog.h"

#include "kit/BrandLogo.h"
#include "style/BrandFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kLogoSize = 96;
constexpr int kMinimumWidth = 320;
}

AboutDialog::AboutDialog(const QString &version, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Hourloom"));
    setMinimumWidth(kMinimumWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 20);
    column->setSpacing(8);
    column->addWidget(new BrandLogo(kLogoSize, this), 0, Qt::AlignHCenter);

    auto *name = new QLabel(QStringLiteral("Hourloom"), this);
    name->setFont(BrandFont::display());
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);

    auto *versionLine = new QLabel(versionText(version), this);
    versionLine->setTextFormat(Qt::PlainText);
    versionLine->setAlignment(Qt::AlignHCenter);
    versionLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(versionLine);

    column->addSpacing(8);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QString AboutDialog::versionText(const QString &version)
{
    return version.isEmpty() ? QString() : QStringLiteral("Version %1").arg(version);
}
