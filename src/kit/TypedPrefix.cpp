/*
 * Collects typed characters into a prefix and finds the next item whose name begins with it,
 * wrapping past the end of the list. take has to see a key before find is asked, because find only
 * reads what take has kept.
 */
#include "kit/TypedPrefix.h"

#include <QKeyEvent>

bool TypedPrefix::take(const QKeyEvent &key)
{
    const QString typed = key.text();
    if (typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isSpace()
        || (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return false;
    if (!m_sinceKey.isValid() || m_sinceKey.elapsed() > kPauseMs)
        m_typed.clear();
    m_sinceKey.start();
    m_typed += typed;
    return true;
}

qsizetype TypedPrefix::find(qsizetype count, qsizetype current, const std::function<QString(qsizetype)> &textAt) const
{
    if (m_typed.isEmpty() || count <= 0)
        return -1;
    // A word being typed may still fit the current item; a first or repeated letter
    // moves on past it.
    const bool repeat = m_typed.size() > 1 && m_typed.count(m_typed.at(0)) == m_typed.size();
    const QString prefix = repeat ? m_typed.left(1) : m_typed;
    const qsizetype from = repeat || m_typed.size() == 1 ? current + 1 : std::max<qsizetype>(current, 0);
    for (qsizetype n = 0; n < count; ++n) {
        // With 5 items and current 4, a single letter starts at 5, which wraps to 0, so the
        // current item is tried last.
        const qsizetype at = (from + n) % count;
        if (textAt(at).startsWith(prefix, Qt::CaseInsensitive))
            return at;
    }
    return -1;
}
