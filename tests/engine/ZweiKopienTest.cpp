// Two copies of the program saving one file at the same moment: a task list, the
// configuration, an INI file. Each is a real process (speicher_helfer) that reads the
// file and makes its change first; one barrier releases both saves together, round after
// round. No round may lose a change without a question.

#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "ParameterListe.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int kRunden = 25;

// The two copies; each round they read, change, wait at the barrier and save.
class t_ZweiKopien {
public:
    t_ZweiKopien(const QString &art, const std::array<QStringList, 2> &argumente)
    {
        const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/speicher_helfer");
        for (int i = 0; i < 2; ++i) {
            m_kopien[i] = std::make_unique<QProcess>();
            m_kopien[i]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_kopien[i]->start(programm, QStringList{art} + argumente[i]);
        }
    }
    ~t_ZweiKopien()
    {
        for (auto &kopie : m_kopien) {
            kopie->write("ende\n");
            kopie->closeWriteChannel();
            if (!kopie->waitForFinished(10000))
                kopie->kill();
            kopie->waitForFinished();
        }
    }

    // One round: the answers of the two copies to their save ("gespeichert" or "nicht
    // gespeichert"); empty where a copy did not answer.
    std::array<QByteArray, 2> Runde(int n)
    {
        Senden("runde " + QByteArray::number(n) + '\n');
        for (auto &kopie : m_kopien) {
            if (Antwort(*kopie) != "bereit")
                return {};
        }
        // The barrier: the line reaches both copies before either is waited for.
        Senden("los\n");
        return {Antwort(*m_kopien[0]), Antwort(*m_kopien[1])};
    }

private:
    void Senden(const QByteArray &zeile)
    {
        for (auto &kopie : m_kopien)
            kopie->write(zeile);
        for (auto &kopie : m_kopien)
            kopie->waitForBytesWritten(10000);
    }

    static QByteArray Antwort(QProcess &kopie)
    {
        while (!kopie.canReadLine()) {
            if (!kopie.waitForReadyRead(30000))
                return {};
        }
        return kopie.readLine().trimmed();
    }

    std::array<std::unique_ptr<QProcess>, 2> m_kopien;
};

class ZweiKopienTest : public UmgebungTest {
protected:
    [[nodiscard]] QString prog(const QString &name) const { return ordner.programm() + u'/' + name; }
};

} // namespace

// Both copies add a task to the list they read and save it at once: one of them saves,
// the other finds the file changed since it read it and keeps it (the standard answer
// to the question is No). Never do both say saved, and the file holds the task of the one
// that did. The list is large, so that a save takes a while.
TEST_F(ZweiKopienTest, TwoCopiesSavingOneListNeverBothSaySaved)
{
    const QString datei = prog(QStringLiteral("GROSS.TLI"));
    {
        t_ParameterListe liste;
        for (int i = 0; i < 500; ++i)
            liste.TaskAnhaengen(ta_Programm);
        ASSERT_TRUE(liste.ListeSchreiben(datei));
    }
    t_ZweiKopien kopien(QStringLiteral("liste"),
                        {QStringList{datei, QStringLiteral("A")}, QStringList{datei, QStringLiteral("B")}});
    int beideGespeichert = 0;
    for (int n = 1; n <= kRunden; ++n) {
        SCOPED_TRACE(n);
        const auto antworten = kopien.Runde(n);
        ASSERT_FALSE(antworten[0].isEmpty() || antworten[1].isEmpty());
        const int gespeichert = (antworten[0] == "gespeichert") + (antworten[1] == "gespeichert");
        beideGespeichert += gespeichert == 2;
        EXPECT_EQ(gespeichert, 1) << antworten[0].constData() << " / " << antworten[1].constData();

        t_ParameterListe liste;
        ASSERT_EQ(liste.DateiLaden(datei), t_ParameterListe::Ok);
        EXPECT_EQ(liste.TaskAnzahl(), 500 + n);
        t_ParameterListe::TaskZeiger letzter;
        ASSERT_TRUE(liste.TaskLesen(liste.TaskAnzahl(), letzter));
        EXPECT_EQ(letzter->Parameter,
                  (antworten[0] == "gespeichert" ? QStringLiteral("A") : QStringLiteral("B")) + QString::number(n));
    }
    EXPECT_EQ(beideGespeichert, 0);
}

// Each copy changes another program path of the configuration and saves: each finds its
// change in the file right after its save, and both changes are in the file after every
// round.
TEST_F(ZweiKopienTest, TwoCopiesSavingTheConfigurationKeepBothChanges)
{
    WertGuard<bool> geaendert{KonfigGeaendert};
    // The first start writes the configuration, the list and the program INI.
    std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{}).reset();
    t_ZweiKopien kopien(QStringLiteral("konfig"), {QStringList{QStringLiteral("Lumivar"), QStringLiteral("A")},
                                                   QStringList{QStringLiteral("Corbalt"), QStringLiteral("B")}});
    for (int n = 1; n <= kRunden; ++n) {
        SCOPED_TRACE(n);
        const auto antworten = kopien.Runde(n);
        ASSERT_EQ(antworten[0], "gespeichert");
        ASSERT_EQ(antworten[1], "gespeichert");
        QByteArray block;
        ASSERT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        t_KonfigSatz satz;
        ASSERT_TRUE(satz.Entpacken(block));
        EXPECT_EQ(satz.LumivarProgramm, QStringLiteral("/opt/A") + QString::number(n));
        EXPECT_EQ(satz.CorbaltProgramm, QStringLiteral("/opt/B") + QString::number(n));
    }
}

// Each copy writes its own key of one INI file: both keys are in the file after every
// round.
TEST_F(ZweiKopienTest, TwoCopiesWritingOneIniFileKeepBothKeys)
{
    const QString datei = prog(QStringLiteral("Dorvant.INI"));
    ASSERT_TRUE(
        IniFile(datei).writeString(QStringLiteral("Einstellungen"), QStringLiteral("hPos"), QStringLiteral("80")));
    t_ZweiKopien kopien(QStringLiteral("ini"),
                        {QStringList{datei, QStringLiteral("A")}, QStringList{datei, QStringLiteral("B")}});
    for (int n = 1; n <= kRunden; ++n) {
        SCOPED_TRACE(n);
        const auto antworten = kopien.Runde(n);
        ASSERT_EQ(antworten[0], "gespeichert");
        ASSERT_EQ(antworten[1], "gespeichert");
        const IniFile ini(datei);
        EXPECT_EQ(ini.readString(QStringLiteral("Runde"), QStringLiteral("A")), QString::number(n));
        EXPECT_EQ(ini.readString(QStringLiteral("Runde"), QStringLiteral("B")), QString::number(n));
    }
    EXPECT_EQ(IniFile(datei).readString(QStringLiteral("Einstellungen"), QStringLiteral("hPos")), QStringLiteral("80"));
}
