/*
 * Shows one message card over its parent's bottom edge and moves it in and out. present() fills in
 * the text, sizes and shows the widget, and starts the entrance if it was not already presented;
 * withdraw() hands back the focus and starts the exit, whose end hides the widget. m_presented
 * holds the intended state, apart from visibility, because the toast stays visible while it
 * leaves. The shadow on the card and the fade on the toast take turns: animate() switches from one
 * to the other and back when the movement ends.
 */
#include "projects/AssignToastView.h"

#include "kit/AccessibleRole.h"
#include "kit/SymbolIcon.h"
#include "kit/BrandLabel.h"
#include "kit/FocusPlace.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

using namespace Qt::StringLiterals;

namespace {
constexpr int kShadowRoom = 14; // the shadow is drawn inside the toast's own rectangle
constexpr int kBottomPadding = 18;
constexpr int kMaxWidth = 440;
constexpr int kSlide = 24;
constexpr int kDurationMs = 250;

class ToastCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::panel().in(this));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        p.setPen(QPen(BrandColor::border().in(this), 0.5));
        p.setBrush(Qt::NoBrush);
        // Drawn in by half the pen's width, so the 0.5 stroke lies wholly inside the widget and is
        // not clipped at its edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 10, 10);
    }
};
} // namespace

// The check of a done assignment, or the mark of a notice.
class ToastMark : public QWidget
{
public:
    explicit ToastMark(QWidget *parent) : QWidget(parent) { setFixedSize(16, 16); }
    void setNotice(bool notice)
    {
        m_notice = notice;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SymbolIcon::paint(p, m_notice ? u"exclamationmark.circle.fill"_s : u"checkmark.circle.fill"_s,
                          QRectF(rect()), m_notice ? BrandColor::amber() : BrandColor::green());
    }

private:
    bool m_notice = false;
};

AssignToastView::AssignToastView(QWidget *board) : QWidget(board)
{
    // An alert is what a reader speaks unasked the moment it shows; Qt's bridge
    // passes on the showing, not an alert event.
    AccessibleRole::set(this, QAccessible::AlertMessage);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
    m_card = new ToastCard(this);
    outer->addWidget(m_card);
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 3);
    m_card->setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    m_mark = new ToastMark(m_card);
    row->addWidget(m_mark);
    m_text = new BrandLabel(QString(), BrandFont::caption(), BrandColor::text(), m_card); // names from outside
    // Wrapping makes the height depend on the width, which is why place() asks for
    // heightForWidth().
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_undo = new TextButton(u"Undo"_s, m_card);
    m_undo->setTextFont(BrandFont::system(11, QFont::DemiBold));
    m_undo->setAccessibleDescription(u"Undo the assignment"_s);
    connect(m_undo, &QAbstractButton::clicked, this, &AssignToastView::undoRequested);
    row->addWidget(m_undo);

    // Qt cannot draw an effect inside another: the fade runs only while the toast moves,
    // the shadow only while it rests.
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    fade->setEnabled(false);
    setGraphicsEffect(fade);
    // The filter sees the board's resizes, which the toast must follow because no layout of the
    // board places it.
    board->installEventFilter(this);
    // Remembers where the focus was when it enters the toast; moves between widgets inside the
    // toast leave that alone. The guarded pointer turns null if the remembered widget is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now && isAncestorOf(now) && !(old && isAncestorOf(old)))
            m_focusBefore = old;
    });
    hide();
}

QString AssignToastView::text() const
{
    return m_text->fullText();
}

void AssignToastView::present(const QString &text, bool undoable)
{
    // Read before the flag is set. A call while the toast is up only swaps the line; a call during
    // the exit counts as entering again, and animate() then drops the exit before it can hide the
    // toast.
    const bool entering = !m_presented;
    m_presented = true;
    // Compared before the label takes the new text, or the two would always be equal.
    const bool newLine = text != m_text->fullText();
    m_text->setFullText(text);
    m_mark->setNotice(!undoable);
    m_undo->setVisible(undoable);
    m_card->setAccessibleName(text);
    setAccessibleName(text);
    place();
    // Taken before show(), which would make it true in every case.
    const bool showing = isVisible();
    show();
    raise();
    if (showing && newLine) {
        // Qt tells of the showing only when the toast was hidden; a new line on
        // a toast still up is as new to the reader.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    if (entering)
        animate(true);
}

void AssignToastView::withdraw()
{
    if (!m_presented)
        return;
    // Cleared before the exit starts, because the handler at the animation's end reads it to
    // decide on hiding.
    m_presented = false;
    // Done while the toast is still visible: hiding a widget that holds the focus makes Qt choose
    // the next one itself.
    giveFocusBack();
    animate(false);
}

// Does nothing unless the focus is inside the toast. It tries the remembered widget, then the home
// callback if one is set, then the board's first stop, going on whenever a place does not take the
// focus.
void AssignToastView::giveFocusBack()
{
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    if (!FocusPlace::give(m_focusBefore) && !(m_home && FocusPlace::give(m_home())))
        FocusPlace::give(FocusPlace::firstStop(parentWidget()));
}

QPoint AssignToastView::restingPos() const
{
    const QWidget *board = parentWidget();
    // The shadow margin is added back so that the padding is measured from the card. On a board
    // 600 high, a toast 70 high goes to 600 - 18 - 70 + 14 = 526, and its card ends at 582, 18
    // above the edge.
    return {(board->width() - width()) / 2, board->height() - kBottomPadding - height() + kShadowRoom};
}

void AssignToastView::place()
{
    const QWidget *board = parentWidget();
    // The limit of 440 is for the card; with both shadow margins the widget may be 468 wide, but
    // no wider than the board.
    const int maxWidth = std::min(kMaxWidth + 2 * kShadowRoom, board->width());
    const int w = std::min(maxWidth, sizeHint().width());
    // heightForWidth() is negative when a layout has no such dependence; the size hint's height
    // serves then.
    resize(w, heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height());
    // A running slide sets the position itself at each step, so only the size is changed
    // meanwhile.
    if (!m_animation || m_animation->state() != QAbstractAnimation::Running)
        move(restingPos());
}

void AssignToastView::animate(bool in)
{
    // Stopping short of the end emits no finished signal, so the old handler does not run;
    // deleting the group also deletes its two animations.
    if (m_animation)
        m_animation->stop();
    delete m_animation;
    m_animation = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "pos");
    const QPoint rest = restingPos();
    // The entrance starts 24 below the resting place; the exit starts from wherever the toast is
    // now, so an interrupted entrance does not jump first.
    slide->setStartValue(in ? rest + QPoint(0, kSlide) : pos());
    slide->setEndValue(in ? rest : rest + QPoint(0, kSlide));
    auto *fade = new QPropertyAnimation(graphicsEffect(), "opacity");
    fade->setStartValue(in ? 0.0 : 1.0);
    fade->setEndValue(in ? 1.0 : 0.0);
    for (QPropertyAnimation *a : {slide, fade}) {
        a->setDuration(kDurationMs);
        a->setEasingCurve(QEasingCurve::InOutQuad);
        m_animation->addAnimation(a);
    }
    m_card->graphicsEffect()->setEnabled(false);
    graphicsEffect()->setEnabled(true);
    connect(m_animation, &QAbstractAnimation::finished, this, [this] {
        graphicsEffect()->setEnabled(false);
        m_card->graphicsEffect()->setEnabled(true);
        // Hides only after an exit; after an entrance the flag is still set.
        if (!m_presented)
            hide();
    });
    m_animation->start();
}

bool AssignToastView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    // The event is passed on, so the board still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
