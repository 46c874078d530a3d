#pragma once

#include "platform/ActivationPolicy.h"

#include <QStringList>

// Stands in for the activation policy while alive and records what it was asked,
// as "policy regular", "policy accessory", "activate" and "front <title>".
class FakeActivationPolicy : public ActivationPolicy
{
public:
    FakeActivationPolicy();
    ~FakeActivationPolicy() override;

    Policy policy() const override { return current; }
    void setPolicy(Policy policy) override;
    QList<QPointer<QWindow>> visibleWindows() override { return windowsOnScreen; }
    void orderFrontRegardless(QWindow *window) override;
    void activate() override { calls << QStringLiteral("activate"); }

    Policy current = Policy::regular;
    QList<QPointer<QWindow>> windowsOnScreen;
    QStringList calls;
};
