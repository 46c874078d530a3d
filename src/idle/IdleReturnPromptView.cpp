/*
 * Shows the prompt that asks whether a spell of idle time counts as work. The constructor stacks a
 * header, a gradient bar, the message and a footer with two buttons, and colours them once they
 * all exist. Button clicks and the Return, Enter and Escape keys all lead to the same answer step,
 * which lets the first one through and ignores the rest, so at most one of the two callbacks runs,
 * and only once. The view paints its own background and edge, and resolves its colours again when
 * the palette changes.
 */
#include "idle/IdleReturnPromptView.h"

#include "kit/PlainText.h"
#include "kit/BrandGradientBar.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "platform/AppInfo.h"
#include "tracker/CoreStatusState.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The padding, the icon width and the spacing also determine how much room buildHeader leaves for
// the project name, so the layout and the shortening stay in step.
constexpr int kHeaderPadding = 20;
constexpr int kIconWidth = 36;
constexpr int kIconSize = 24;
constexpr int kHeaderSpacing = 12;

// Asks for the pixmap at each paint, so that it fits the pixel ratio of the screen the window is
// on at that time.
class HandIcon : public QWidget
{
public:
    explicit HandIcon(QWidget *parent) : QWidget(parent) { setFixedSize(kIconWidth, kIconWidth); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPixmap hand = SymbolIcon::pixmap(QStringLiteral("hand.wave.fill"), BrandColor::amber(), kIconSize,
                                                devicePixelRatioF());
        // Centres the symbol: (36 - 24) / 2 leaves 6 pixels on each side.
        p.drawPixmap(QPointF((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0), hand);
    }
};

// By default a QLabel guesses whether its text is rich, so a name that looks like markup would be
// rendered and not shown as typed.
QLabel *plainLabel(QWidget *parent, const QString &text, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // names come from outside
    label->setText(text);
    label->setFont(font);
    return label;
}

// Changes only the role a label draws its text with and leaves the rest of its palette as it was.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// QColor::name() gives the red, green and blue parts without alpha, so a translucent colour would
// come out opaque here.
QString buttonSheet(const QColor &fill, const QColor &text, const QColor &border, const QColor &hover)
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                          " padding: 5px 14px; } QPushButton:hover { background: %4; }")
        .arg(fill.name(), text.name(), border.name(), hover.name());
}

} // namespace

IdleReturnPromptView::IdleReturnPromptView(int seconds, const std::optional<QString> &project,
                                           std::function<void()> onInclude, std::function<void()> onDiscard,
                                           QWidget *parent)
    : QWidget(parent)
    , m_seconds(seconds)
    , m_project(project)
    , m_onInclude(std::move(onInclude))
    , m_onDiscard(std::move(onDiscard))
{
    setFixedWidth(kWidth);
    // The buttons refuse the focus, so the view itself has to accept it for keyPressEvent to get
    // the keys.
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new BrandGradientBar(1.5, this));
    column->addWidget(buildMessage());
    column->addWidget(buildFooter());
    // Has to come last, as it colours the labels and buttons created by the three build calls.
    applyColors();
}

// Rounds down to whole minutes but never below one: 45 and 119 seconds give "1 minute", 120 gives
// "2 minutes". The plural begins at 120 because that is where the rounded number reaches 2.
QString IdleReturnPromptView::minutesLabel(int seconds)
{
    const int minutes = seconds < 60 ? 1 : seconds / 60;
    return QString::number(minutes) + QStringLiteral(" minute") + (seconds < 120 ? QString() : QStringLiteral("s"));
}

// The application's name stands in where there is no valid project name.
QString IdleReturnPromptView::projectLabel(const std::optional<QString> &project)
{
    return isValidProjectName(project) ? *project : AppInfo::displayName();
}

QWidget *IdleReturnPromptView::buildHeader()
{
    // Kept as a member because paintEvent needs its geometry to fill the area behind it.
    m_header = new QWidget(this);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding);
    row->setSpacing(kHeaderSpacing);
    row->addWidget(new HandIcon(m_header));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = plainLabel(m_header, QStringLiteral("Welcome back"), BrandFont::h1());
    const QString project = projectLabel(m_project);
    // What is left of the fixed width after 2 * 20 for the padding, 36 for the icon and 12 for the
    // spacing, 88 pixels in all.
    const int textWidth = kWidth - 2 * kHeaderPadding - kIconWidth - kHeaderSpacing;
    // Created empty, so that the name can be measured with the label's own font metrics before it
    // is shortened.
    m_projectLabel = plainLabel(m_header, QString(), BrandFont::caption());
    m_projectLabel->setText(m_projectLabel->fontMetrics().elidedText(project, Qt::ElideRight, textWidth));
    // The full name is offered as a tooltip only if it was cut. Tooltips guess at rich text as
    // well, and there is no format to set on them, so the text itself is converted.
    if (m_projectLabel->text() != project)
        m_projectLabel->setToolTip(PlainText::forAutoText(project));
    texts->addWidget(m_title);
    texts->addWidget(m_projectLabel);
    row->addLayout(texts);
    row->addStretch(1);
    return m_header;
}

QWidget *IdleReturnPromptView::buildMessage()
{
    auto *message = new QWidget(this);
    auto *column = new QVBoxLayout(message);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    m_headline = plainLabel(message, QStringLiteral("You were idle for ") + minutesLabel(m_seconds) + QLatin1Char('.'),
                            BrandFont::h2());
    m_explanation = plainLabel(message, QStringLiteral("Include this time if it still counts as work."),
                               BrandFont::body());
    // The view has a fixed width, so a text too long for one line has to wrap.
    m_explanation->setWordWrap(true);
    column->addWidget(m_headline);
    column->addWidget(m_explanation);
    return message;
}

QWidget *IdleReturnPromptView::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(10);
    row->addStretch(1);
    m_discard = new QPushButton(QStringLiteral("Discard"), footer);
    m_include = new QPushButton(QStringLiteral("Include ") + minutesLabel(m_seconds), footer);
    // Return and Escape always mean include and discard, wherever the focus is.
    for (QPushButton *button : {m_discard, m_include}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(BrandFont::body());
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
    }
    // Set after the loop, which gives both buttons the regular font.
    m_include->setFont(BrandFont::bodyBold());
    connect(m_discard, &QPushButton::clicked, this, [this] { answer(m_onDiscard); });
    connect(m_include, &QPushButton::clicked, this, [this] { answer(m_onInclude); });
    return footer;
}

// Runs at construction and again on a palette change. Colours taken with in(this) follow the
// current appearance, while red and amber are used as they are.
void IdleReturnPromptView::applyColors()
{
    const QColor text = BrandColor::text().in(this);
    const QColor muted = BrandColor::muted().in(this);
    setTextColor(m_title, text);
    setTextColor(m_headline, text);
    setTextColor(m_projectLabel, muted);
    setTextColor(m_explanation, muted);

    m_discard->setStyleSheet(buttonSheet(BrandColor::panel().in(this), BrandColor::red(),
                                         BrandColor::border().in(this), BrandColor::panel2().in(this)));
    // Dark text in both appearances: the amber fill does not change with them.
    m_include->setStyleSheet(
        buttonSheet(BrandColor::amber(), BrandColor::text().light(), BrandColor::amber(), BrandColor::amberHover()));
}

// Returns true the first time and false from then on. The flag is set before any callback runs, so
// a callback that leads back here, or a key pressed during it, finds the answer already given.
bool IdleReturnPromptView::claimAnswer()
{
    if (m_answered)
        return false;
    m_answered = true;
    return true;
}

// The answer is claimed before the callback is tested, so an empty callback uses it up too.
void IdleReturnPromptView::answer(const std::function<void()> &action)
{
    if (claimAnswer() && action)
        action();
}

void IdleReturnPromptView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::bg().in(this));
    // Painted after the general background, which would otherwise cover it.
    p.fillRect(m_header->geometry(), BrandColor::panel().in(this));
    // A frameless window: without an edge of its own it melts into a light window behind it.
    if (isWindow()) {
        p.setPen(BrandColor::border().in(this));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height. Taking 1
        // off each keeps the right and bottom edges inside: a width of 100 is drawn from pixel 0
        // to 99.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// A held key repeats, but claimAnswer lets only the first press through. Keys other than these go
// to the base class, so that a parent can still handle them.
void IdleReturnPromptView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        answer(m_onDiscard);
        return;
    case Qt::Key_Return:
    // Key_Enter is the one on the keypad; Key_Return is the main one.
    case Qt::Key_Enter:
        answer(m_onInclude);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void IdleReturnPromptView::mousePressEvent(QMouseEvent *event)
{
    // The window has no title bar: its background moves it.
    if (event->button() == Qt::LeftButton && window()->windowHandle()
        && window()->windowHandle()->startSystemMove())
        return;
    // Reached for other mouse buttons, without a native window, or if the platform declines to
    // start the move.
    QWidget::mousePressEvent(event);
}

// m_title is tested because a palette change can arrive before the labels exist. applyColors
// alters the palettes of the labels and not that of this view, so it does not set off another
// round.
void IdleReturnPromptView::changeEvent(QEvent *event)
{
    // The appearance changed: adaptive colours resolve anew.
    if (event->type() == QEvent::PaletteChange && m_title)
        applyColors();
    QWidget::changeEvent(event);
}
