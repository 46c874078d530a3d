/*
 * Shows a small dialog with a heading, the running version, an explanation and one button. The
 * constructor builds everything once; afterwards only key presses and painting are handled. The
 * two texts get a fixed width and the layout fixes the dialog to its contents, so the text decides
 * the height. The button and both Return keys end in accept().
 */
#include "settings/UpdatesStubSheet.h"

#include "kit/BrandText.h"
#include "kit/SheetButton.h"
#include "kit/SymbolView.h"
#include "settings/SettingsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

UpdatesStubSheet::UpdatesStubSheet(const QString &currentVersion, QWidget *parent)
    : QDialog(parent)
    , m_version(new QLabel(SettingsTexts::runningVersion(currentVersion, true)))
    , m_ok(new SheetButton(SettingsTexts::ok, SheetButton::Kind::Prominent))
{
    setWindowTitle(SettingsTexts::updatesTitle);
    setAccessibleName(SettingsTexts::updatesTitle);
    auto *column = new QVBoxLayout(this);
    // The left and right margins are the 40 taken off kWidth for the texts below: 460 - 40 leaves
    // 420. Change them together, or the sheet is no longer kWidth wide.
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    // Ties the dialog to its layout's size hint, so it follows its contents and the user can't
    // resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new SymbolView(QStringLiteral("arrow.clockwise.circle.fill"), 22,
                                      BrandText::fixed(BrandColor::amber()), this));
    heading->addWidget(new BrandText(SettingsTexts::updatesTitle, BrandFont::h1(), BrandColor::text(), this), 1);
    column->addLayout(heading);

    // The one rich line: the version is escaped before it is set in bold. The
    // palette's placeholder role is the muted token, so it follows the appearance.
    m_version->setTextFormat(Qt::RichText);
    m_version->setWordWrap(true);
    m_version->setFont(BrandFont::body());
    m_version->setForegroundRole(QPalette::PlaceholderText);
    m_version->setParent(this);
    // The name for screen readers is made separately, with false in place of true, so that it is
    // not the rich text shown on screen.
    m_version->setAccessibleName(SettingsTexts::runningVersion(currentVersion, false));
    column->addWidget(m_version);
    auto *explanation = new BrandText(SettingsTexts::updatesExplanation, BrandFont::caption(), BrandColor::hint(), this);
    column->addWidget(explanation);
    // The sheet's height follows its wrapped texts at the column's width.
    for (QLabel *text : {m_version, static_cast<QLabel *>(explanation)})
        text->setFixedWidth(kWidth - 40);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok->setParent(this);
    m_ok->setTint(BrandColor::amber(), Qt::black);
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);
}

void UpdatesStubSheet::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter are separate keys in Qt. Other keys go on to QDialog, which
    // closes the dialog on Escape.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void UpdatesStubSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is looked up for this widget at each paint and not stored.
    painter.fillRect(rect(), BrandColor::bg().in(this));
}
