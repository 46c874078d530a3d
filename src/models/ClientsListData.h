#pragma once

#include "data/ClientProfilesStore.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The rows of the Settings window's client list: every key of the client list in
// plain text order, with the dot colour and contact name of its profile. It reads
// the client list and the profiles and writes nothing.
class ClientsListData : public QObject
{
    Q_OBJECT
public:
    // How a row's dot is coloured: the profile's own colour, the fallback for a
    // profile whose colour is missing or unusable, or the faint one for a client
    // without a profile.
    enum class Dot { own, fallback, noProfile };

    struct Row
    {
        QString name;
        Dot dot = Dot::noProfile;
        QColor color;                   // meaningful only for Dot::own
        std::optional<QString> contact; // absent without a profile or a contact name
        bool operator==(const Row &) const = default;
    };

    explicit ClientsListData(QObject *parent = nullptr);

    const QList<Row> &rows() const { return m_rows; }
    // "clients.json can't be read: …" while the client list exists but cannot be
    // used, so that its empty rows never pass for "no clients"; empty otherwise.
    const QString &notice() const { return m_notice; }
    QStringList names() const;
    // Every name but `name`: the clients an edited client must not clash with.
    QStringList namesOtherThan(const QString &name) const;

    // Reads both files whole; a file that is missing or cannot be decoded counts
    // as empty, and one bad profile empties the profiles. A client list that cannot
    // be used also gives the notice.
    void refresh();

    // The rows for the given files, so the rules can be checked without a disk.
    static QList<Row> build(const QStringList &clientNames, const ClientProfiles &profiles);

Q_SIGNALS:
    void changed();

private:
    QList<Row> m_rows;
    QString m_notice;
};
