#include "kit/BrandAlert.h"

#include "kit/BrandText.h"
#include "kit/SheetButton.h"
#include "kit/SheetPresenter.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Wide enough that a two-sentence message reads in three or four lines.
constexpr int kWidth = 420;
constexpr int kMargin = 20;
}

BrandAlert::BrandAlert(const QString &title, const QString &message, QWidget *parent)
    : QDialog(parent)
    , m_title(new BrandText(title, BrandFont::bodyBold(), BrandColor::text(), this))
    , m_message(new BrandText(message, BrandFont::body(), BrandColor::muted(), this))
{
    setWindowTitle(QStringLiteral("Hourloom"));
    setAccessibleName(title);
    setAccessibleDescription(message);
    setAttribute(Qt::WA_DeleteOnClose);
    m_title->setObjectName(QStringLiteral("alertTitle"));
    m_message->setObjectName(QStringLiteral("alertMessage"));
    m_message->setVisible(!message.isEmpty());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, 16);
    column->setSpacing(8);
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addSpacing(10);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(8);
    m_buttonRow->addStretch(1);
    column->addLayout(m_buttonRow);
}

void BrandAlert::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::bg().in(this));
}

QPushButton *BrandAlert::addButton(const QString &text, Role role)
{
    auto *button = new SheetButton(text, role == Role::Destructive ? SheetButton::Kind::Destructive
                                                                   : SheetButton::Kind::Plain, this);
    m_buttonRow->addWidget(button);
    m_buttons.append(button);
    m_roles.append(role);
    connect(button, &QPushButton::clicked, this, [this, button] { finish(button); });
    return button;
}

void BrandAlert::setDefaultButton(QPushButton *button)
{
    // The default is the filled one, unless it destroys something: that stays red.
    for (QPushButton *other : std::as_const(m_buttons)) {
        auto *sheetButton = static_cast<SheetButton *>(other);
        if (role(other) != Role::Destructive)
            sheetButton->setKind(other == button ? SheetButton::Kind::Prominent : SheetButton::Kind::Plain);
    }
    m_default = button;
}

void BrandAlert::setEscapeButton(QPushButton *button)
{
    m_escape = button;
}

void BrandAlert::setAccessory(QWidget *accessory)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Under the message, before the space that sets the buttons apart.
    column->insertWidget(column->indexOf(m_message) + 1, accessory, 0, Qt::AlignLeft);
    m_accessory = accessory;
}

QPushButton *BrandAlert::escapeButton() const
{
    if (m_escape)
        return m_escape;
    const qsizetype cancel = m_roles.indexOf(Role::Cancel);
    if (cancel >= 0)
        return m_buttons.at(cancel);
    return m_buttons.size() == 1 ? m_buttons.first() : nullptr;
}

BrandAlert::Role BrandAlert::role(const QPushButton *button) const
{
    const qsizetype index = m_buttons.indexOf(const_cast<QPushButton *>(button));
    return index >= 0 ? m_roles.at(index) : Role::Cancel;
}

QString BrandAlert::title() const
{
    return m_title->fullText();
}

QString BrandAlert::message() const
{
    return m_message->fullText();
}

void BrandAlert::present()
{
    SheetPresenter::openOverOwner(this);
}

void BrandAlert::reject()
{
    // Escape answers as the escape button, but is not a press of it: what a press
    // does (a "Got it" that is remembered) is left undone.
    if (!m_clicked)
        m_clicked = escapeButton();
    QDialog::reject();
}

void BrandAlert::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && m_default) {
        m_default->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BrandAlert::showEvent(QShowEvent *event)
{
    // open() makes any dialog window-modal; one with no window to block holds the
    // whole program instead. Set before the window reaches the screen.
    if (!parentWidget())
        setWindowModality(Qt::ApplicationModal);
    // The wrapped lines decide the height at the alert's one width.
    setFixedSize(kWidth, layout()->totalHeightForWidth(kWidth));
    if (m_accessory)
        m_accessory->setFocus(Qt::OtherFocusReason);
    else if (m_default)
        m_default->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void BrandAlert::finish(QPushButton *button)
{
    m_clicked = button;
    done(role(button) == Role::Cancel ? QDialog::Rejected : QDialog::Accepted);
}
