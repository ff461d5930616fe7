#include "PtkDatei.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray u16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8));
}

// The bytes of a file header and counters, written out by hand from the layout.
QByteArray kopf(const char *name, quint16 max, quint16 anzahl, quint16 naechste)
{
    QByteArray text = QByteArray(" ") + name + " Version 4.82 Protokolldatei\x1a";
    text += QByteArray(62 - text.size(), ' ');
    return QByteArray(1, char(62)) + text + QByteArray(18, '\0') + u16(max) + u16(anzahl) + u16(naechste);
}

QByteArray slot(const QByteArray &text)
{
    return QByteArray(1, char(text.size())) + text + QByteArray(132 - text.size(), '\0');
}

} // namespace

using PtkDateiTest = UmgebungTest;

TEST_F(PtkDateiTest, PtkDateiWritesTheLayoutByteForByte)
{
    const QString pfad = ordner.windows() + QStringLiteral("/MARVIK.PTK");
    t_PtkDatei ptk;
    ptk.Init(pfad, 3);
    ASSERT_EQ(ptk.Oeffnen(), 0);
    EXPECT_EQ(ptk.ZeileSchreiben(QStringLiteral("ab")), 0);
    EXPECT_EQ(ptk.ZeileSchreiben(QStringLiteral("Übung")), 0);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad), kopf("MARVIK", 3, 2, 1) + slot("ab") + slot("\xDC" "bung"));

    // Full ring: the fourth line overwrites slot 0 and the oldest is now in slot 1.
    ASSERT_EQ(ptk.Oeffnen(), 0);
    for (const char *z : {"c", "d"})
        EXPECT_EQ(ptk.ZeileSchreiben(QString::fromLatin1(z)), 0);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad), kopf("MARVIK", 3, 3, 2) + slot("d") + slot("\xDC" "bung") + slot("c"));
}

TEST_F(PtkDateiTest, PtkDateiRingOrder)
{
    const QString pfad = ordner.windows() + QStringLiteral("/R.PTK");
    t_PtkDatei ptk;
    ptk.Init(pfad, 200);
    ASSERT_EQ(ptk.Oeffnen(), 0);
    const QString lang(150, u'x');
    ASSERT_EQ(ptk.ZeileSchreiben(lang), 0);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad).size(), 220);
    QString zeile;
    ASSERT_EQ(ptk.Oeffnen(), 0);
    ASSERT_EQ(ptk.ZeileLesen(1, zeile), 0);
    EXPECT_EQ(zeile, QString(132, u'x'));

    // Line n carries the text n; 399 more lines make 400 in all.
    for (int n = 2; n <= 400; ++n) {
        ASSERT_EQ(ptk.ZeileSchreiben(QString::number(n)), 0);
        if (n == 200) {
            EXPECT_EQ(ptk.Anzahl, 200);
            EXPECT_EQ(ptk.NaechsteZeile, 1);
        }
        if (n == 201) {
            EXPECT_EQ(ptk.NaechsteZeile, 2);
            ASSERT_EQ(ptk.ZeileLesen(1, zeile), 0);
            EXPECT_EQ(zeile, QStringLiteral("2"));
        }
    }
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad).size(), 26687);

    t_PtkDatei leser;
    leser.Init(pfad, 7);
    ASSERT_EQ(leser.Oeffnen(), 0);
    EXPECT_EQ(leser.MaxZeilen, 200);
    EXPECT_EQ(leser.Anzahl, 200);
    EXPECT_EQ(leser.NaechsteZeile, 1);
    for (quint16 i = 1; i <= 200; ++i) {
        ASSERT_EQ(leser.ZeileLesen(i, zeile), 0);
        EXPECT_EQ(zeile, QString::number(200 + i));
    }
    // Numbers outside 1 to Anzahl read nothing.
    EXPECT_EQ(leser.ZeileLesen(0, zeile), 1);
    EXPECT_EQ(leser.ZeileLesen(201, zeile), 1);
    EXPECT_EQ(leser.Schliessen(), 0);
    EXPECT_EQ(leser.ZeileLesen(1, zeile), 1);
}

TEST_F(PtkDateiTest, PtkDateiKeepsTheCapacityOfAnExistingFile)
{
    const QString pfad = ordner.windows() + QStringLiteral("/K.PTK");
    t_PtkDatei ptk;
    ptk.Init(pfad, 5);
    ASSERT_EQ(ptk.Oeffnen(), 0);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad), kopf("K", 5, 0, 1));

    ptk.Init(pfad, 200);
    ASSERT_EQ(ptk.Oeffnen(), 0);
    EXPECT_EQ(ptk.MaxZeilen, 5);
    for (int n = 1; n <= 7; ++n)
        ASSERT_EQ(ptk.ZeileSchreiben(QString::number(n)), 0);
    EXPECT_EQ(ptk.Anzahl, 5);
    EXPECT_EQ(ptk.NaechsteZeile, 3);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad).size(), 87 + 5 * 133);
}

// A damaged log (counters that do not fit, a file cut short) is kept beside as it is, and
// a new log takes its place, whose first line names the copy: the lines that follow are
// written, not dropped. Each damaged log gets a copy of its own. Only a damaged log that
// cannot be kept is left alone (and refused).
TEST_F(PtkDateiTest, PtkDateiKeepsADamagedFileBesideAndStartsANewLog)
{
    const QByteArray zwei = slot("a") + slot("b");
    const struct {
        const char *fall;
        QByteArray inhalt;
        bool defekt; // false: the file reads
    } kFaelle[] = {
        {"shorter than the counters", kopf("X", 5, 0, 1).left(86), true},
        {"count above capacity", kopf("X", 2, 3, 1) + zwei + slot("c"), true},
        {"next slot above capacity", kopf("X", 2, 2, 3) + zwei, true},
        {"next slot 0", kopf("X", 2, 2, 0) + zwei, true},
        {"capacity 0", kopf("X", 0, 0, 1), true},
        {"next slot moved before the ring is full", kopf("X", 5, 2, 2) + zwei, true},
        {"fewer slots than counted", kopf("X", 5, 3, 1) + zwei, true},
        {"header not checked", QByteArray(81, 'z') + u16(5) + u16(2) + u16(1) + zwei, false},
    };
    const QString ordnerPfad = ordner.windows() + u'/';
    const QString kopie = ordnerPfad + QStringLiteral("D.PTK.defekt");
    // The new log after a damaged one was kept as the copy of the name.
    const auto neu = [](const QByteArray &kopieName) {
        return kopf("D", 200, 2, 1)
               + slot("Protokolldatei D.PTK besch\xe4"
                      "digt, als "
                      + kopieName + " gesichert; neu angelegt.")
               + slot("danach");
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        const QString pfad = ordner.schreibe(QStringLiteral("windows/D.PTK"), f.inhalt);
        t_PtkDatei ptk;
        ptk.Init(pfad, 200);
        ASSERT_EQ(ptk.Oeffnen(), 0);
        if (!f.defekt) {
            EXPECT_EQ(ptk.Schliessen(), 0);
            EXPECT_EQ(DateiInhalt(pfad), f.inhalt);
            EXPECT_FALSE(QFile::exists(kopie));
            continue;
        }
        EXPECT_EQ(ptk.ZeileSchreiben(QStringLiteral("danach")), 0);
        EXPECT_EQ(ptk.Schliessen(), 0);
        EXPECT_EQ(DateiInhalt(kopie), f.inhalt);
        EXPECT_EQ(DateiInhalt(pfad), neu("D.PTK.defekt"));
        ASSERT_TRUE(QFile::remove(kopie));
    }

    // A copy that is there already stays: the next damaged log gets the next name.
    const QByteArray alt = kopf("X", 0, 0, 1);
    const QByteArray kaputt = kopf("X", 2, 3, 1);
    ordner.schreibe(QStringLiteral("windows/D.PTK.defekt"), alt);
    {
        const QString pfad = ordner.schreibe(QStringLiteral("windows/D.PTK"), kaputt);
        t_PtkDatei ptk;
        ptk.Init(pfad, 200);
        ASSERT_EQ(ptk.Oeffnen(), 0);
        EXPECT_EQ(ptk.ZeileSchreiben(QStringLiteral("danach")), 0);
        EXPECT_EQ(ptk.Schliessen(), 0);
        EXPECT_EQ(DateiInhalt(kopie), alt);
        EXPECT_EQ(DateiInhalt(ordnerPfad + QStringLiteral("D.PTK.defekt.2")), kaputt);
        EXPECT_EQ(DateiInhalt(pfad), neu("D.PTK.defekt.2"));
        ASSERT_TRUE(QFile::remove(kopie));
        ASSERT_TRUE(QFile::remove(ordnerPfad + QStringLiteral("D.PTK.defekt.2")));
    }

    // With every name of a copy taken (.defekt, .defekt.2 to .defekt.9), the log cannot be
    // kept.
    const QString pfad = ordner.schreibe(QStringLiteral("windows/D.PTK"), kaputt);
    ASSERT_TRUE(QDir().mkdir(kopie));
    for (int n = 2; n <= 9; ++n)
        ASSERT_TRUE(QDir().mkdir(kopie + u'.' + QString::number(n)));
    t_PtkDatei ptk;
    ptk.Init(pfad, 200);
    EXPECT_EQ(ptk.Oeffnen(), 1);
    EXPECT_EQ(ptk.Schliessen(), 2);
    EXPECT_EQ(DateiInhalt(pfad), kaputt);
}

TEST_F(PtkDateiTest, PtkDateiSetsUpAnEmptyFileAndFailsWhereNoFileCanBe)
{
    const QString pfad = ordner.schreibe(QStringLiteral("windows/LEER.PTK"), {});
    t_PtkDatei ptk;
    ptk.Init(pfad, 4);
    ASSERT_EQ(ptk.Oeffnen(), 0);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(DateiInhalt(pfad), kopf("LEER", 4, 0, 1));

    for (const QString &ort : {ordner.windows(), ordner.windows() + QStringLiteral("/nix/A.PTK")}) {
        ptk.Init(ort, 200);
        EXPECT_EQ(ptk.Oeffnen(), 2);
        EXPECT_EQ(ptk.ZeileSchreiben(QStringLiteral("x")), 2);
        EXPECT_EQ(ptk.Schliessen(), 2);
    }
}

TEST_F(PtkDateiTest, PtkDateiLoeschen)
{
    const QString pfad = ordner.windows() + QStringLiteral("/L.PTK");
    t_PtkDatei ptk;
    ptk.Init(pfad, 200);
    EXPECT_EQ(ptk.Loeschen(), 2);
    ASSERT_EQ(ptk.Oeffnen(), 0);
    ASSERT_EQ(ptk.Schliessen(), 0);
    EXPECT_EQ(ptk.Loeschen(), 0);
    EXPECT_FALSE(QFile::exists(pfad));
}
