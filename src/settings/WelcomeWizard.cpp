/*
 * Leads the user through the welcome pages in one fixed-size widget. The widgets are created once
 * and m_index says which page they show: next() and back() move it within the list, and showStep()
 * then refills texts, symbol, dots and buttons. The primary button, also pressed by Return, moves
 * on until the last page and there runs the caller's callback. m_installer belongs to the wizard
 * and is lent to the tracking control.
 */
#include "settings/WelcomeWizard.h"

#include "kit/BrandGradientBar.h"
#include "kit/BrandText.h"
#include "kit/SymbolButton.h"
#include "kit/SymbolView.h"
#include "kit/ScrollingColumn.h"
#include "settings/WelcomeDots.h"
#include "settings/WelcomeTexts.h"
#include "settings/WelcomeTrackingControl.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The strip behind the dots and buttons, with a hairline along its top edge.
class Footer : public QWidget
{
public:
    // Tells Qt that painting covers the whole widget, so nothing is cleared beforehand. The full
    // fill in paintEvent() has to stay for that to hold.
    explicit Footer(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BrandColor::panel().in(this));
        painter.fillRect(QRectF(0, 0, width(), 0.5), BrandColor::border().in(this));
    }
};

// The body text a shade softer than titles.
AdaptiveColor bodyInk()
{
    // Both the dark and the light variant are softened, so the text keeps its lighter weight in
    // either appearance.
    QColor dark = BrandColor::text().dark();
    QColor light = BrandColor::text().light();
    dark.setAlphaF(0.9);
    light.setAlphaF(0.9);
    return AdaptiveColor(QStringLiteral("text90"), dark, light);
}

QFont eyebrowFont()
{
    QFont font = BrandFont::system(11, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

}

// m_installer must stay declared before m_tracking: members are built in order of declaration, and
// the control asks the installer for the status in its own constructor. Most widgets start without
// a parent and get one when they are added to a layout. Services holds only references, so what
// they refer to stays with the caller.
WelcomeWizard::WelcomeWizard(Services services, std::function<void()> onDone, QWidget *parent)
    : QWidget(parent)
    , m_installer(services.installer, services.reader, services.notices, services.notifications)
    , m_onDone(std::move(onDone))
    , m_eyebrow(new BrandText(QString(), eyebrowFont(), BrandColor::muted()))
    , m_symbol(new SymbolView(QString(), 28, BrandText::fixed(BrandColor::amber())))
    , m_title(new BrandText(QString(), BrandFont::system(22, QFont::DemiBold), BrandColor::text()))
    , m_body(new BrandText(QString(), BrandFont::system(13), bodyInk()))
    , m_scroll(new QScrollArea)
    , m_tracking(new WelcomeTrackingControl(m_installer, services.urls))
    , m_dots(new WelcomeDots(int(WelcomeTexts::steps().size())))
    , m_back(new SymbolButton(WelcomeTexts::back, QString(), SymbolButton::Style::Bordered))
    , m_primary(new SymbolButton(WelcomeTexts::primaryLabel(0), QString(), SymbolButton::Style::Prominent))
{
    setFixedSize(kWidth, kHeight);
    ScrollingColumn::setUp(m_scroll);
    // Hides the bar but not the scrolling: a body taller than the page can still be moved with the
    // wheel.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BrandGradientBar(1.5, this));

    auto *content = new QVBoxLayout;
    content->setContentsMargins(32, 22, 32, 14);
    content->setSpacing(16);
    content->addWidget(m_eyebrow);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(14);
    m_symbol->setFixedSize(36, 30);
    m_symbol->setContentsMargins(0, 2, 0, 0);
    titleRow->addWidget(m_symbol, 0, Qt::AlignTop);
    titleRow->addWidget(m_title, 1);
    content->addLayout(titleRow);

    auto *scrolled = new QWidget;
    auto *column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, 0, 2, 0);
    column->setSpacing(14);
    column->addWidget(m_body);
    column->addWidget(m_tracking);
    column->addStretch(1);
    ScrollingColumn::setContent(m_scroll, scrolled); // the wizard paints the page
    content->addWidget(m_scroll, 1);
    layout->addLayout(content, 1);
    layout->addWidget(buildFooter());

    connect(m_back, &QAbstractButton::clicked, this, &WelcomeWizard::back);
    connect(m_primary, &QAbstractButton::clicked, this, &WelcomeWizard::primary);
    // Return presses the primary button wherever the focus is; the left arrow goes
    // back while "Back" is shown.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, this);
        // Limits the key to when the focus is on the wizard or one of its children, so the rest of
        // the window keeps its own use of Return.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, m_primary, &QAbstractButton::click);
    }
    auto *left = new QShortcut(QKeySequence(Qt::Key_Left), this);
    left->setContext(Qt::WidgetWithChildrenShortcut);
    connect(left, &QShortcut::activated, this, [this] {
        if (m_back->isVisible())
            m_back->click();
    });
    // Approving the service elsewhere and coming back shows it on, without a press.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Asks on whichever step is open, so the control is already up to date when its page
        // comes. While a request is on its way the call does nothing.
        if (state == Qt::ApplicationActive)
            m_tracking->rereadTrackingOn();
    });
    // Fills the empty widgets for the first page. The dots already stand at 0, so they don't
    // animate here.
    showStep();
}

QWidget *WelcomeWizard::buildFooter()
{
    auto *footer = new Footer(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(24, 14, 24, 14);
    row->setSpacing(12);
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_back);
    row->addWidget(m_primary);
    return footer;
}

void WelcomeWizard::next()
{
    // With four steps the last index is 3, and 3 + 1 >= 4 stops there. This check and the one in
    // back() keep m_index valid for showStep().
    if (m_index + 1 >= int(WelcomeTexts::steps().size()))
        return;
    ++m_index;
    showStep();
}

void WelcomeWizard::back()
{
    if (m_index == 0)
        return;
    --m_index;
    showStep();
}

void WelcomeWizard::primary()
{
    if (m_index + 1 < int(WelcomeTexts::steps().size())) {
        next();
        return;
    }
    // Empty when the caller gave no callback or it has already run; the press then does nothing.
    if (!m_onDone)
        return;
    // Once only, even if the button is pressed again before the caller closes us.
    auto done = std::exchange(m_onDone, nullptr);
    // Runs from the local copy and as the last statement, so nothing of the wizard is used here
    // after the callback returns.
    done();
}

// Brings all the widgets in line with m_index. It has to follow each change of the index, which
// must lie inside the list because at() requires it.
void WelcomeWizard::showStep()
{
    const WelcomeTexts::Step &step = WelcomeTexts::steps().at(m_index);
    // Sets the accessible name along with the text, so a screen reader doesn't stay on the
    // previous page.
    const auto set = [](BrandText *text, const QString &value) {
        text->setText(value);
        text->setAccessibleName(value);
    };
    set(m_eyebrow, WelcomeTexts::shownEyebrow(step));
    set(m_title, step.title);
    set(m_body, step.body);
    m_symbol->setSymbol(step.symbol, BrandText::fixed(BrandColor::amber()));
    // Hiding the control leaves its state alone, and an answer that arrives on another page is
    // still taken in.
    m_tracking->setVisible(step.showsTrackingControl);
    // Starts each page at the top; the offset left from a scrolled page would otherwise carry
    // over.
    m_scroll->verticalScrollBar()->setValue(0);
    m_dots->setCurrent(m_index);
    // Back may have the focus when it disappears on the first page; the setFocus() call at the end
    // then gives it to the primary button.
    m_back->setVisible(m_index > 0);
    m_primary->setLabel(WelcomeTexts::primaryLabel(m_index));
    // A step has no field: it opens on its default action, which Return presses.
    m_primary->setFocus(Qt::OtherFocusReason);
}

void WelcomeWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::bg().in(this));
}
