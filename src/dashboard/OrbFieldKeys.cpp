/*
 * Gives an orb field a keyboard position, kept as the current orb's id in a dynamic property of
 * the field. Keys filters the field's events and passes focus and arrow keys to moveTo(), which
 * stores the id, hovers the orb's centre and repaints the ring. OrbRing reads the same property
 * when it paints. Because an id is stored and not an index, the position stays on its orb when the
 * order changes.
 */
#include "dashboard/OrbFieldKeys.h"

#include "dashboard/OrbFieldView.h"
#include "kit/FocusChildEvent.h"
#include "kit/FocusRing.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

const char *const kCurrent = "hourloomKeyboardOrb";
// The flip's length in milliseconds plus 60, so that the orb has arrived when its place is read.
constexpr int kAfterGlideMs = int(OrbFieldView::kFlipSeconds * 1000) + 60;

// Draws the ring over the field without taking part in its painting; the orb it
// rings holds still while the keyboard is on it.
class OrbRing : public QWidget
{
public:
    explicit OrbRing(OrbFieldView *field) : QWidget(field), m_field(field)
    {
        // The ring widget lies over the field, so the mouse has to pass through it and its
        // background must stay unpainted.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QString id = OrbFieldKeys::current(m_field);
        // The stored id can outlive its orb, and there is then nothing to ring.
        if (id.isEmpty() || !FocusRing::shows(m_field) || !m_field->orbIds().contains(id))
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = m_field->orbRect(id).adjusted(-3, -3, 3, 3);
        // Half the width as radius makes the ring a circle around a square box, 3 px outside the
        // orb.
        FocusRing::paint(p, box, box.width() / 2);
    }

private:
    OrbFieldView *m_field;
};

class Keys : public QObject
{
public:
    explicit Keys(OrbFieldView *field) : QObject(field), m_field(field), m_ring(new OrbRing(field))
    {
        field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            // The ring covers the whole field from its origin, so orbRect() can be used in its
            // painter without mapping.
            m_ring->setGeometry(m_field->rect());
            break;
        case QEvent::FocusIn:
            // Returning focus resumes on the same orb if it is still there, otherwise on the
            // first. In an empty field value(0) is an empty string, which means no orb. The moves
            // are unannounced because the event sent later below reports the focus.
            if (OrbFieldKeys::current(m_field).isEmpty() || !m_field->orbIds().contains(OrbFieldKeys::current(m_field)))
                moveTo(m_field->orbIds().value(0), false);
            else
                moveTo(OrbFieldKeys::current(m_field), false);
            FocusChildEvent::sendLater(m_field, [field = m_field] {
                return int(field->orbIds().indexOf(OrbFieldKeys::current(field)));
            });
            break;
        case QEvent::FocusOut:
            // Later, not now: the focus also leaves a field that is being destroyed.
            QTimer::singleShot(0, this, [this] {
                // The focus may have returned by now, in which case the orb keeps its hover. The
                // far-off point lies on no orb.
                if (!m_field->hasFocus())
                    m_field->hoverAt(QPointF(-1e6, -1e6)); // the orb drifts again
                m_ring->update();
            });
            break;
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    bool key(const QKeyEvent *event)
    {
        // Combinations with Ctrl, Shift or the like are left to others; the keypad flag alone is
        // accepted, so keypad arrows and Enter work.
        if (event->modifiers() & ~Qt::KeypadModifier)
            return false;
        const QStringList ids = m_field->orbIds();
        // With no current orb this is -1: Right then gives index 0, and Left is clamped to 0 as
        // well. Movement stops at both ends instead of wrapping, and an empty list yields an empty
        // id because value() tolerates a bad index.
        const qsizetype at = ids.indexOf(OrbFieldKeys::current(m_field));
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            moveTo(ids.value(std::min(at + 1, ids.size() - 1)));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            moveTo(ids.value(std::max<qsizetype>(at - 1, 0)));
            return true;
        case Qt::Key_Home:
            moveTo(ids.value(0));
            return true;
        case Qt::Key_End:
            moveTo(ids.value(ids.size() - 1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (at >= 0)
                press(ids.at(at));
            return true;
        default:
            return false;
        }
    }

    void moveTo(const QString &id, bool announced = true)
    {
        // Stored before the event goes out, so that a listener asking for the current orb gets the
        // new one.
        m_field->setProperty(kCurrent, id);
        if (!id.isEmpty()) {
            m_field->hoverAt(m_field->orbRect(id).center());
            if (announced)
                FocusChildEvent::send(m_field, int(m_field->orbIds().indexOf(id)));
        }
        // Brings the ring back above any sibling widget raised or added since.
        m_ring->raise();
        m_ring->update();
    }


    // The selection sends every orb gliding to a new place: the ring waits for the
    // glide to end and finds the orb there.
    void press(const QString &id)
    {
        m_field->toggle(id);
        m_ring->update();
        QPointer<OrbFieldView> field = m_field;
        QTimer::singleShot(kAfterGlideMs, this, [this, field, id] {
            // During the glide the field may lose focus or the user may move to another orb;
            // moving back to this one would then be wrong.
            if (field && field->hasFocus() && OrbFieldKeys::current(field) == id)
                moveTo(id);
        });
    }

    OrbFieldView *m_field;
    OrbRing *m_ring;
};

}

namespace OrbFieldKeys {

void attach(OrbFieldView *field)
{
    // No pointer is kept: the field is the parent and deletes the object with itself.
    new Keys(field);
}

QString current(const OrbFieldView *field)
{
    // Before the first move the property is unset and converts to an empty string.
    return field->property(kCurrent).toString();
}

}
