/*
 * Derives the reporter's settings from the version text and an endpoint compiled in; start() only
 * stores them and marks the reporter as started.
 */
#include "platform/CrashReporter.h"

#ifndef HOURLOOM_CRASH_ENDPOINT
#define HOURLOOM_CRASH_ENDPOINT ""
#endif

CrashReporterSettings crashReporterSettings(const QString &version)
{
    const QString v = version.isEmpty() ? QStringLiteral("unknown") : version;
    CrashReporterSettings settings;
    settings.endpoint = QStringLiteral(HOURLOOM_CRASH_ENDPOINT);
    settings.release = QStringLiteral("hourloom-v2@") + v;
    // Case-sensitive on purpose: only the release pipeline's own "beta" tag counts.
    settings.environment = v.contains(QStringLiteral("beta")) ? QStringLiteral("beta") : QStringLiteral("production");
    return settings;
}


void CrashReporter::start(const CrashReporterSettings &settings)
{
    m_settings = settings;
    m_started = true;
}
