/*
 * Makes itself the shared policy for its lifetime and logs requests in order. Use one at a time:
 * destroying any of them clears the shared policy.
 */
#include "support/FakeActivationPolicy.h"

FakeActivationPolicy::FakeActivationPolicy() { ActivationPolicy::setSharedForTesting(this); }
FakeActivationPolicy::~FakeActivationPolicy() { ActivationPolicy::setSharedForTesting(nullptr); }

void FakeActivationPolicy::setPolicy(Policy policy)
{
    // Logged even when the policy stays the same, so repeated requests show.
    current = policy;
    calls << (policy == Policy::regular ? QStringLiteral("policy regular") : QStringLiteral("policy accessory"));
}

void FakeActivationPolicy::orderFrontRegardless(QWindow *window)
{
    calls << QStringLiteral("front ") + window->title();
}
