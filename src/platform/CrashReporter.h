#pragma once

#include <QString>

// Everything the crash reporter is started with. Nothing else of the program
// configures it.
struct CrashReporterSettings
{
    QString endpoint;    // empty: no reports are ever sent
    QString release;     // "hourloom-v2@" + version
    QString environment; // "beta" or "production"
    double tracesSampleRate = 0.0;
    bool autoSessionTracking = false;
    bool sendDefaultPii = false;
    bool debug = false;
};

// `version` empty stands for a build without a version text.
CrashReporterSettings crashReporterSettings(const QString &version);

// The reporter layer. This platform's backend holds its settings and has no
// transport of its own: with no endpoint configured at build time it sends nothing.
class CrashReporter
{
public:

    void start(const CrashReporterSettings &settings);
    bool isStarted() const { return m_started; }
    const CrashReporterSettings &settings() const { return m_settings; }
    bool sendsReports() const { return m_started && !m_settings.endpoint.isEmpty(); }

private:
    CrashReporterSettings m_settings;
    bool m_started = false;
};
