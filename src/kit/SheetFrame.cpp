/*
 * Builds a dialog of fixed size out of a header, a strip, a scrolling body and a footer, and runs
 * its one action. A click and Return both go through trigger(), which calls the subclass's act()
 * unless the action is disabled or the sheet is waiting. writeOnLogWorker() starts the wait, hands
 * the write to LogEdits and, in the callback, ends the wait and either shows the failure or closes
 * the sheet.
 */
#include "kit/SheetFrame.h"

#include "models/LogEdits.h"
#include "kit/BrandGradientBar.h"
#include "kit/BrandLabel.h"
#include "kit/OneLineLabel.h"
#include "kit/FailureLine.h"
#include "kit/ScreenFit.h"
#include "kit/SheetButton.h"
#include "kit/WindowTitle.h"
#include "kit/SymbolGlyph.h"
#include "kit/ScrollingColumn.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

SheetFrame::SheetFrame(const Look &look, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(WindowTitle::of(look.title));
    // Smaller on a screen that has less room; the form scrolls.
    setFixedSize(ScreenFit::size(look.size, {}, ScreenFit::available(this)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(look));
    column->addWidget(new BrandGradientBar(1.5, this));
    // The only stretch in the column: the body gets the height that the other parts leave.
    column->addWidget(buildBody(look), 1);
    column->addWidget(buildFooter(look));
}

QWidget *SheetFrame::buildHeader(const Look &look)
{
    m_header = new QWidget(this);
    auto *row = new QHBoxLayout(m_header);
    m_headerRow = row;
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    m_symbol = new SymbolGlyph(look.symbol, 24, BrandLabel::steady(BrandColor::blue()), m_header);
    row->addWidget(m_symbol);
    auto *texts = new QVBoxLayout;
    m_headerTexts = texts;
    texts->setSpacing(2);
    m_title = new OneLineLabel(look.title, BrandFont::h1(), Ink::of(BrandColor::text()), m_header);
    m_subtitle = new OneLineLabel(look.subtitle, BrandFont::caption(), Ink::of(BrandColor::muted()), m_header);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    return m_header;
}

QWidget *SheetFrame::buildBody(const Look &look)
{
    m_content = new QWidget;
    auto *outer = new QVBoxLayout(m_content);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    m_body = new QVBoxLayout;
    m_body->setSpacing(look.bodySpacing);
    outer->addLayout(m_body);
    // Takes the spare height, so a short form stays at the top.
    outer->addStretch(1);
    return ScrollingColumn::create(this, m_content);
}

void SheetFrame::letBodyFill()
{
    // Item 0 is the form's layout and item 1 the spacer, in the order buildBody() adds them;
    // anything inserted before them there would break these indexes.
    auto *outer = static_cast<QVBoxLayout *>(m_content->layout());
    outer->setStretch(0, 1);
    outer->setStretch(1, 0);
}

QWidget *SheetFrame::buildFooter(const Look &look)
{
    m_footerBand = new QWidget(this);
    m_footer = new QHBoxLayout(m_footerBand);
    m_footer->setContentsMargins(14, 14, 14, 14);
    m_footer->setSpacing(10);

    m_failure = new FailureLine(m_footerBand);
    m_footer->addWidget(m_failure, 1);
    // While the failure line is hidden, this spacer takes the spare width and keeps the buttons at
    // the trailing end. A visible message has stretch 1 against 0 and gets the width instead.
    m_footer->addStretch(0);

    // Without this button m_cancel stays null, which cancelButton() passes on to its callers.
    if (look.cancellable) {
        m_cancel = new SheetButton(QStringLiteral("Cancel"), SheetButton::Kind::Plain, m_footerBand);
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        m_footer->addWidget(m_cancel);
    }
    m_action = new SheetButton(look.actionTitle,
                               look.prominentAction ? SheetButton::Kind::Prominent : SheetButton::Kind::Plain,
                               m_footerBand);
    m_action->setSymbol(look.actionSymbol);
    // SheetFocusKeeper::focusFirstField() falls back to the default button on a sheet without a
    // field.
    m_action->setDefault(true);
    connect(m_action, &QPushButton::clicked, this, &SheetFrame::trigger);
    m_footer->addWidget(m_action);
    return m_footerBand;
}

QString SheetFrame::title() const
{
    return m_title->text();
}

QString SheetFrame::subtitle() const
{
    return m_subtitle->text();
}

QString SheetFrame::failure() const
{
    return m_failure->message();
}

void SheetFrame::setTitle(const QString &title)
{
    m_title->setText(title);
}

void SheetFrame::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

void SheetFrame::setSubtitleRow(QWidget *row)
{
    // Hidden and not deleted, because subtitle() and setSubtitle() go on using the label.
    m_subtitle->hide();
    m_headerTexts->addWidget(row);
}

void SheetFrame::setActionTitle(const QString &title)
{
    m_action->setText(title);
    // SheetButton sets its accessible name only at construction, so the new text has to be given
    // here too.
    m_action->setAccessibleName(title);
    m_action->updateGeometry();
}

void SheetFrame::setActionEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void SheetFrame::showFailure(const QString &message)
{
    m_failure->showMessage(message);
}

void SheetFrame::clearFailure()
{
    m_failure->hide();
}

void SheetFrame::trigger()
{
    // The waiting flag needs its own test, since setWaiting() leaves the button enabled; disabling
    // a focused button would move the focus.
    if (m_action->isEnabled() && !m_waiting)
        act();
}

void SheetFrame::setWaiting(bool waiting)
{
    m_waiting = waiting;
    if (waiting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void SheetFrame::writeOnLogWorker(std::function<QString()> write, std::function<void()> written)
{
    setWaiting(true);
    LogEdits::run<QString>(this, std::move(write), [this, written = std::move(written)](const QString &failure) {
        // Ended before either outcome, so that after a failure the user can try again or cancel.
        setWaiting(false);
        if (!failure.isEmpty()) {
            showFailure(failure);
            return;
        }
        // Calling an empty std::function throws, so a sheet may pass none.
        if (written)
            written();
        accept();
    });
}

void SheetFrame::reject()
{
    // Cancel is connected to QDialog::reject, but the call is virtual and lands here, as does
    // closing the window. All of them do nothing during a write.
    if (!m_waiting)
        QDialog::reject();
}

void SheetFrame::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only the action answers Return, and only while it is enabled.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)
            trigger();
        // Return ends here with any modifiers, so QDialog never looks for a default button to
        // click. Enter on the number pad carries KeypadModifier and counts as plain.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SheetFrame::showEvent(QShowEvent *event)
{
    // By the first show, a form built in the subclass's constructor is complete.
    placeFooterLastInFocusOrder();
    QDialog::showEvent(event);
}

void SheetFrame::placeFooterLastInFocusOrder()
{
    // The form is built after the footer; keyboard order must still read top to bottom.
    if (m_focusOrdered)
        return;
    m_focusOrdered = true;
    QWidget *last = nullptr;
    // Walks the circular focus chain once and keeps the last Tab stop inside the form. From
    // Cancel, action, name, note it finds note, and the order becomes name, note, Cancel, action.
    // A form without Tab stops leaves `last` null.
    for (QWidget *w = m_content->nextInFocusChain(); w && w != m_content; w = w->nextInFocusChain()) {
        if (w->window() != this)
            break;
        if (m_content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    }
    QWidget *first = m_cancel ? static_cast<QWidget *>(m_cancel) : m_action;
    if (last)
        setTabOrder(last, first);
    if (m_cancel)
        setTabOrder(m_cancel, m_action);
}

void SheetFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::bg().in(this));
    // Both bands are direct children, so their geometry is already in the sheet's coordinates.
    // They go over the base fill, which shows through the see-through scroll area.
    p.fillRect(m_header->geometry(), BrandColor::panel().in(this));
    p.fillRect(m_footerBand->geometry(), BrandColor::panel().in(this));
}
