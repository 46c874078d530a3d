#include "settings/WelcomeWizard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WelcomeWizard::WelcomeWizard(std::function<void()> onDone, QWidget *parent)
    : QWidget(parent)
    , m_onDone(std::move(onDone))
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 24);
    auto *title = new QLabel(tr("Welcome to Hourloom"), this);
    QFont font = title->font();
    font.setPixelSize(22);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addStretch();
    auto *start = new QPushButton(tr("Get started"), this);
    start->setDefault(true);
    layout->addWidget(start, 0, Qt::AlignRight);
    connect(start, &QPushButton::clicked, this, &WelcomeWizard::finish);
}

void WelcomeWizard::finish()
{
    if (!m_onDone)
        return;
    // Once only, even if the button is pressed again before the caller closes us.
    auto done = std::exchange(m_onDone, nullptr);
    done();
}
