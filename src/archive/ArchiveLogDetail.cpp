/*
 * Switches between two stacked faces, a placeholder and a session card, according to whether it is
 * handed a group.
 */
#include "archive/ArchiveLogDetail.h"

#include "archive/ArchiveSessionCard.h"
#include "archive/ArchiveTexts.h"
#include "kit/EmptyStateView.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The pane's own surface, in the window's appearance.
class Surface : public QStackedWidget
{
public:
    using QStackedWidget::QStackedWidget;

protected:
    // Replaces the stack's own painting with a plain fill, which shows around and behind the
    // current face.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), BrandColor::bg().in(this));
    }
};

} // namespace

ArchiveLogDetail::ArchiveLogDetail(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    m_faces = new Surface(this);
    m_placeholder = new EmptyStateView(QStringLiteral("archivebox"), 32, ArchiveTexts::noSelection(), BrandFont::body(),
                                       m_faces);
    m_card = new ArchiveSessionCard(m_faces);
    // The first page added to a stack becomes its current one, so the placeholder shows until
    // setGroup is given a group.
    m_faces->addWidget(m_placeholder);
    m_faces->addWidget(m_card);
    outer->addWidget(m_faces);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ArchiveLogDetail::setGroup(const ArchiveGroup *group)
{
    // The card is filled before it is brought to the front, so it does not appear with the
    // previous session. Null leaves the card's old content in place behind the placeholder.
    if (group)
        m_card->setGroup(*group);
    m_faces->setCurrentWidget(group ? static_cast<QWidget *>(m_card) : m_placeholder);
}

bool ArchiveLogDetail::showsCard() const
{
    return m_faces->currentWidget() == m_card;
}
