// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/database_refusal_words.h"

#include "solver/database_file.h"
#include "solver/database_format.h"

#include <QDir>
#include <QStringList>

#include <cerrno>

namespace stapelino {

namespace {

using solver::DatabaseFault;

// What is wrong, to follow "Die Eröffnungsdatenbank …".
QString reason(const solver::DatabaseRefusal& refusal) {
    switch (refusal.fault) {
    case DatabaseFault::CannotOpen:
        if (refusal.systemError == ENOENT) {
            return QStringLiteral("gibt es nicht");
        }
        if (refusal.systemError == EACCES || refusal.systemError == EPERM) {
            return QStringLiteral("darf nicht gelesen werden");
        }
        return QStringLiteral("lässt sich nicht öffnen");
    case DatabaseFault::IsDirectory:
        return QStringLiteral("ist ein Ordner");
    case DatabaseFault::NotRegularFile:
        return QStringLiteral("ist keine gewöhnliche Datei");
    case DatabaseFault::TooLarge:
        return QStringLiteral("ist größer als %1 MiB, weit mehr als jede Eröffnungsdatenbank")
            .arg(solver::MaxDatabaseFileBytes >> 20);
    case DatabaseFault::Unreadable:
        return QStringLiteral("lässt sich nicht lesen");
    case DatabaseFault::ChangedWhileRead:
        return QStringLiteral("hat sich beim Lesen geändert");
    case DatabaseFault::Empty:
        return QStringLiteral("ist leer");
    case DatabaseFault::NotADatabase:
        return QStringLiteral("ist keine Eröffnungsdatenbank");
    case DatabaseFault::OtherVersion:
        return QStringLiteral("hat das Format %1, dieses Programm liest %2")
            .arg(refusal.version)
            .arg(solver::DatabaseFormatVersion);
    case DatabaseFault::Truncated:
        return QStringLiteral("ist abgeschnitten");
    case DatabaseFault::ChecksumMismatch:
        return QStringLiteral("ist beschädigt (Prüfsumme falsch)");
    case DatabaseFault::ImpossibleLayout:
        return QStringLiteral("ist beschädigt (unmögliche Anzahlen)");
    case DatabaseFault::KeysOutOfOrder:
        return QStringLiteral("ist beschädigt (Schlüssel nicht sortiert)");
    case DatabaseFault::NotAStoredPosition:
        return QStringLiteral("ist beschädigt (ein Schlüssel ohne gültige Stellung)");
    case DatabaseFault::ImpossibleValue:
        return QStringLiteral("ist beschädigt (ein unmöglicher Wert)");
    case DatabaseFault::IndexMismatch:
        return QStringLiteral("ist beschädigt (Blocktabelle falsch)");
    }
    return QStringLiteral("ist unbrauchbar");
}

// The file's name as a person reads it: the home folder as "~".
QString shownPath(const std::string& path) {
    QString shown = QString::fromStdString(path);
    const QString home = QDir::homePath();
    if (home.size() > 1 && shown.startsWith(home + QLatin1Char('/'))) {
        shown = QLatin1Char('~') + shown.mid(home.size());
    }
    return QDir::toNativeSeparators(shown);
}

} // namespace

QString databaseRefusalWords(const std::vector<solver::DatabaseRefusal>& refused) {
    if (refused.empty()) {
        return {};
    }
    QStringList parts;
    for (const solver::DatabaseRefusal& refusal : refused) {
        // After the semicolon the article goes on in lower case.
        const QString article = parts.isEmpty() ? QStringLiteral("Die") : QStringLiteral("die");
        const QString subject =
            refusal.path.empty()
                ? QStringLiteral("%1 eingebaute Eröffnungsdatenbank").arg(article)
                : QStringLiteral("%1 Eröffnungsdatenbank %2").arg(article, shownPath(refusal.path));
        parts << subject + QLatin1Char(' ') + reason(refusal);
    }
    const bool builtInUsed = !refused.back().path.empty();
    return parts.join(QStringLiteral("; ")) +
           (builtInUsed ? QStringLiteral("; es wird die eingebaute benutzt.")
                        : QStringLiteral("; es wird ohne Eröffnungsdatenbank gesucht."));
}

} // namespace stapelino
