#pragma once

#include "TestUmgebung.h"

#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <sys/types.h>

// The automatic mode of the real program against the real clock.

// Writes the list STANDARD.TLI (one start helper task with the parameter "lauf") and the
// configuration into the program folder: mode 1 from a start some seconds ahead,
// repeated every intervall units (AutoStart.h). Returns the first start, to the second.
QDateTime AutomatikEinrichten(const QString &programmOrdner, int sekundenVoraus, qint32 intervall, quint8 einheit);

// The lines of the ring log named; none while it is missing, which is not made then (a
// program of another user could not write it).
QStringList VorhandeneZeilen(const QString &protokoll);

// The times of the list runs in the ring log (of this process, or the one named, as
// VorhandeneZeilen reads it).
QList<QDateTime> ListenLaeufe();
QList<QDateTime> ListenLaeufe(const QString &protokoll);

// How many runs of the list began in the minute of the slot (slot to slot + 59 s), by the
// ring log of this process or those named.
int LaeufeIm(const QDateTime &slot);
int LaeufeIm(const QDateTime &slot, const QStringList &protokolle);

// Ends a program as a stop of its unit does (SIGTERM), and kills it when that does not end
// it in time.
void ProgrammBeenden(QProcess &p);

// WartenBis for conditions that read what the programs write (a ring log at each look):
// asked every 50 ms.
[[nodiscard]] bool Abwarten(const std::function<bool()> &bedingung, qint64 ms);

// The real program dorvant on the test's program folder, as the operator starts it
// (offscreen), with the list STANDARD.TLI of one start helper run every minute.
class AutomatikProgrammTest : public UmgebungTest {
protected:
    void SetUp() override;

    // The environment of the programs the test starts from now on.
    QProcessEnvironment &Umgebung() { return m_umgebung; }
    std::unique_ptr<QProcess> Starten();

    // The list and the configuration: every minute; returns the first start.
    [[nodiscard]] QDateTime Einrichten(int sekundenVoraus) const;
    // Waits for a run in the slot's minute; then a little longer, for a second one that
    // must not come.
    [[nodiscard]] static bool LaufAbwarten(const QDateTime &slot, const QStringList &protokolle = {});
    // Ends the program by the signal right after an automatic start and starts it again
    // within seconds: the slot runs once, the mode stays on, and the next slot runs on time.
    void NeustartNachSignal(int signal);

    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");

private:
    QProcessEnvironment m_umgebung;
};

// A program folder that copies of the real program share, started as several users of
// the machine (root, and nobody for a copy of another user: the tests run as root in CI)
// and from several sessions. It lies in a folder that everyone may enter (the test's own
// folders are its user's alone); each copy has folders of its own, owned by its user: a
// runtime folder (its session), its ring log's folder, its registry stand-in, its
// temporary and home folders.
class t_Anlage {
public:
    // The user of this process, and nobody (a copy of another user; only root may start
    // one).
    [[nodiscard]] static uid_t Selbst();
    static constexpr uid_t kNiemand = 65534;

    t_Anlage();
    [[nodiscard]] bool Bereit() const { return m_wurzel.isValid(); }
    [[nodiscard]] QString Programm() const { return m_wurzel.path() + QStringLiteral("/programm"); }

    struct t_Kopie {
        std::unique_ptr<QProcess> prozess;
        QString ordner; // the copy's own folders
        [[nodiscard]] QString Protokoll() const { return ordner + QStringLiteral("/windows/MARVIK.PTK"); }
        [[nodiscard]] QString Registry() const { return ordner + QStringLiteral("/config/Marvik/registry.ini"); }
    };
    // Starts a copy as the user, with folders of its own under the name.
    t_Kopie Starten(const QString &name, uid_t nutzer);

private:
    QTemporaryDir m_wurzel;
};
