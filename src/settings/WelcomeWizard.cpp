#include "settings/WelcomeWizard.h"

#include "kit/BrandLogo.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qreal kLogoSize = 72;
}

WelcomeWizard::WelcomeWizard(std::function<void()> onDone, QWidget *parent)
    : QWidget(parent)
    , m_onDone(std::move(onDone))
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 24, 24);
    layout->setSpacing(16);
    layout->addStretch();
    layout->addWidget(new BrandLogo(kLogoSize, this), 0, Qt::AlignHCenter);
    auto *title = new QLabel(tr("Welcome to Hourloom"), this);
    title->setFont(BrandFont::display());
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addStretch();
    auto *start = new QPushButton(tr("Get started"), this);
    start->setDefault(true);
    layout->addWidget(start, 0, Qt::AlignRight);
    connect(start, &QPushButton::clicked, this, &WelcomeWizard::finish);
}

void WelcomeWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::panel().in(this));
}

void WelcomeWizard::finish()
{
    if (!m_onDone)
        return;
    // Once only, even if the button is pressed again before the caller closes us.
    auto done = std::exchange(m_onDone, nullptr);
    done();
}
