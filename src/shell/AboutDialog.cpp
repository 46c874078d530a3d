/*
 * Lays out a fixed column of logo, name, version and a Close button, all built once in the
 * constructor. The version text comes from versionText(), which can be called without a dialog.
 */
#include "shell/AboutDialog.h"

#include "kit/BrandLogo.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    // The alignment keeps the logo at its own width; without it the layout would offer it the
    // whole column.
    column->addWidget(new BrandLogo(kLogoSize, this), 0, Qt::AlignHCenter);

    auto *name = new QLabel(QStringLiteral("Hourloom"), this);
    name->setFont(BrandFont::display());
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);

    auto *versionLine = new QLabel(versionText(version), this);
    // Plain text, so a version holding angle brackets or ampersands is shown as it is and not read
    // as markup.
    versionLine->setTextFormat(Qt::PlainText);
    versionLine->setAlignment(Qt::AlignHCenter);
    versionLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(versionLine);

    column->addSpacing(8);
    // A plain row, not a QDialogButtonBox: the box takes its button as its focus
    // proxy, reports the focus as well, and a screen reader hears two focused objects.
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    // Close ends the dialog through reject(), the same way Escape does.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);
}

// "2.1" gives "Version 2.1"; an empty version gives an empty string, not a bare "Version", and the
// label stays in the column with no text.
QString AboutDialog::versionText(const QString &version)
{
    return version.isEmpty() ? QString() : QStringLiteral("Version %1").arg(version);
}
