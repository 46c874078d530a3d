#pragma once

#include "platform/UrlOpener.h"

#include <QList>

// Stands in for the desktop while alive: records every address it is handed.
class FakeUrlOpener : public UrlOpener
{
public:
    FakeUrlOpener() { setSharedForTesting(this); }
    ~FakeUrlOpener() override { setSharedForTesting(nullptr); }

    void open(const QUrl &url) override
    {
        if (url.isValid() && !url.isEmpty())
            opened << url;
    }

    QList<QUrl> opened;
};
