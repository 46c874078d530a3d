/*
 * Wraps a line edit and a "Clear" capsule into one search field that reports what the user does
 * but stays silent when text is set from code. Typing passes from the line edit's textEdited to
 * `edited`, and the owner may answer by calling setText with the same text. Clearing goes through
 * setText as well and then emits `edited` itself.
 */
#include "archive/ArchiveSearchBar.h"

#include "archive/ArchiveTexts.h"
#include "kit/SymbolGlyph.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace {

// "Clear" as a small capsule: symbol and word in the muted colour on panel2.
class ClearPill : public QPushButton
{
public:
    explicit ClearPill(QWidget *parent) : QPushButton(ArchiveTexts::clearSearch(), parent)
    {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        // A click leaves the keyboard focus where it is; clear() then puts it in the field.
        setFocusPolicy(Qt::NoFocus);
        setFont(BrandFont::caption());
        setAccessibleName(ArchiveTexts::clearSearch());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(BrandFont::caption());
        // Padding, icon, gap, word, padding: with a font height of 13 and a word 27 wide this is 8
        // + 13 + 4 + 27 + 8 = 60. The same 8 and 4 are used again in paintEvent, so they have to
        // change together.
        const qreal w = 8 + metrics.height() + 4 + metrics.horizontalAdvance(text()) + 8;
        return QSize(int(std::ceil(w)), int(std::ceil(metrics.height())) + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::panel2().in(this));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QColor muted = BrandColor::muted().in(this);
        const qreal icon = QFontMetricsF(BrandFont::caption()).height() - 2;
        SymbolIcon::paint(p, QStringLiteral("xmark.circle.fill"), QRectF(8, (height() - icon) / 2, icon, icon), muted);
        p.setPen(muted);
        p.setFont(BrandFont::caption());
        p.drawText(QRectF(8 + icon + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

ArchiveSearchBar::ArchiveSearchBar(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(new SymbolGlyph(QStringLiteral("magnifyingglass"), 14, BrandColor::muted(), this));
    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    m_field->setFont(BrandFont::body());
    m_field->setPlaceholderText(ArchiveTexts::searchPlaceholder());
    m_field->setAccessibleName(QStringLiteral("Search"));
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette clear = m_field->palette();
    // Lets the rounded panel painted by the bar show through the field.
    clear.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(clear);
    row->addWidget(m_field, 1);
    m_clear = new ClearPill(this);
    m_clear->hide();
    row->addWidget(m_clear);

    // textEdited reports only the user's changes, unlike textChanged, which would also fire for
    // setText.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        Q_EMIT edited(text);
    });
    connect(m_clear, &QPushButton::clicked, this, &ArchiveSearchBar::clear);
}

QString ArchiveSearchBar::text() const { return m_field->text(); }

void ArchiveSearchBar::setText(const QString &text)
{
    // Setting a line edit's text moves its cursor to the end. When the owner sends back what was
    // just typed, skipping the call keeps the cursor in the middle of a word.
    if (text != m_field->text()) {
        const QSignalBlocker block(m_field);
        m_field->setText(text);
    }
    // Outside the condition, because the button has to match the text even when the field already
    // holds it.
    m_clear->setVisible(!text.isEmpty());
}

void ArchiveSearchBar::clear()
{
    setText(QString());
    m_field->setFocus(Qt::OtherFocusReason);
    // setText emits nothing, so the owner learns of the clearing only from this line. It comes
    // last, when the field is already empty and focused.
    Q_EMIT edited(QString());
}

void ArchiveSearchBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the pen's width of 0.5, so that the whole outline falls inside the widget and is not
    // clipped at its edges.
    const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath path;
    path.addRoundedRect(shape, 8, 8);
    p.fillPath(path, BrandColor::panel().in(this));
    p.setPen(QPen(BrandColor::border().in(this), 0.5));
    p.drawPath(path);
}
