#include "KonfigSatz.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

namespace {

using G = t_KonfigFeld::t_Gruppe;

// The bytes in which two packed records differ: the first and the last; {-1, -1} when
// none.
std::pair<qsizetype, qsizetype> Unterschied(const QByteArray &a, const QByteArray &b)
{
    qsizetype erster = -1;
    qsizetype letzter = -1;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            if (erster < 0)
                erster = i;
            letzter = i;
        }
    }
    return {erster, letzter};
}

} // namespace

// The field table (KonfigFelder) against the packing: a change to one member of the
// record changes only bytes inside that member's table entry. Where the new value fills
// the field (a text of full capacity, a number with no zero byte), its first and its last
// byte change too, so an entry that is shifted or of the wrong size shows. The offsets
// and sizes are those of the stored record.
TEST(KonfigSatz, EachFieldOfTheTablePacksOnlyIntoItsOwnBytes)
{
    const QString pfad(255, u'p');
    const QString zeit(20, u'z');
    const struct {
        const char *feld;
        qsizetype index; // into KonfigFelder()
        qsizetype beginn;
        qsizetype groesse;
        G gruppe;
        bool fuellt;
        std::function<void(t_KonfigSatz &)> aendern;
    } kFaelle[] = {
        {"ListenPfad", 0, 0, 256, G::Liste, true, [&](t_KonfigSatz &k) { k.ListenPfad = pfad; }},
        {"ListenName", 1, 256, 256, G::Liste, true, [&](t_KonfigSatz &k) { k.ListenName = pfad; }},
        {"LumivarProgramm", 2, 512, 256, G::Uebrige, true, [&](t_KonfigSatz &k) { k.LumivarProgramm = pfad; }},
        {"CorbaltProgramm", 3, 768, 256, G::Uebrige, true, [&](t_KonfigSatz &k) { k.CorbaltProgramm = pfad; }},
        {"QuessaProgramm", 4, 1024, 256, G::Uebrige, true, [&](t_KonfigSatz &k) { k.QuessaProgramm = pfad; }},
        {"MirtonelProgramm", 5, 1280, 256, G::Uebrige, true, [&](t_KonfigSatz &k) { k.MirtonelProgramm = pfad; }},
        {"UeberwachungsMaske", 6, 1536, 256, G::Automatik, true, [&](t_KonfigSatz &k) { k.UeberwachungsMaske = pfad; }},
        {"LetzteZeit", 7, 1792, 21, G::Automatik, true, [&](t_KonfigSatz &k) { k.AutoStart.LetzteZeit = zeit; }},
        {"LetztesDatum", 8, 1813, 21, G::Automatik, true, [&](t_KonfigSatz &k) { k.AutoStart.LetztesDatum = zeit; }},
        {"StartZeit", 9, 1834, 21, G::Automatik, true, [&](t_KonfigSatz &k) { k.AutoStart.StartZeit = zeit; }},
        {"StartDatum", 10, 1855, 21, G::Automatik, true, [&](t_KonfigSatz &k) { k.AutoStart.StartDatum = zeit; }},
        // The day of monthly starts lies in the last byte of StartDatum's field.
        {"Monatstag", 10, 1855, 21, G::Automatik, false, [](t_KonfigSatz &k) { k.AutoStart.Monatstag = 31; }},
        {"Modus", 11, 1876, 1, G::Automatik, true, [](t_KonfigSatz &k) { k.AutoStart.Modus = 2; }},
        {"Intervall", 12, 1877, 4, G::Automatik, true, [](t_KonfigSatz &k) { k.AutoStart.Intervall = -1; }},
        {"Einheit", 13, 1881, 1, G::Automatik, true, [](t_KonfigSatz &k) { k.AutoStart.Einheit = 4; }},
        // 1/3 has no zero byte.
        {"Dateizeit", 14, 1882, 8, G::Automatik, true, [](t_KonfigSatz &k) { k.AutoStart.Dateizeit = 1.0 / 3; }},
        {"LinksAufloesen", 15, 1890, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.LinksAufloesen = true; }},
        {"AbfrageZeitraum", 16, 1891, 43, G::Uebrige, true,
         [&](t_KonfigSatz &k) {
             k.AbfrageZeitraum = {9, zeit, zeit};
         }},
        {"AbfrageOptionen", 17, 1934, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.AbfrageOptionen = 3; }},
        {"AbfrageTage", 18, 1935, 2, G::Uebrige, true, [](t_KonfigSatz &k) { k.AbfrageTage = 0xFFFF; }},
        {"Reserviert1", 19, 1937, 2, G::Uebrige, true, [](t_KonfigSatz &k) { k.Reserviert1 = "rr"; }},
        {"NachholMinuten", 20, 1939, 4, G::Uebrige, true, [](t_KonfigSatz &k) { k.NachholMinuten = -1; }},
        {"Reserviert2", 21, 1943, 972, G::Uebrige, true, [](t_KonfigSatz &k) { k.Reserviert2 = QByteArray(972, 'r'); }},
        {"Ansicht[0]", 22, 2915, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[0] = true; }},
        {"Ansicht[1]", 23, 2916, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[1] = true; }},
        {"Ansicht[2]", 24, 2917, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[2] = true; }},
        {"Ansicht[3]", 25, 2918, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[3] = true; }},
        {"Ansicht[4]", 26, 2919, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[4] = true; }},
        {"Ansicht[5]", 27, 2920, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[5] = true; }},
        {"Ansicht[6]", 28, 2921, 1, G::Uebrige, true, [](t_KonfigSatz &k) { k.Ansicht[6] = true; }},
    };
    const QList<t_KonfigFeld> &felder = KonfigFelder();
    ASSERT_EQ(felder.size(), 29);
    const QByteArray leer = t_KonfigSatz().Packen();
    ASSERT_EQ(leer.size(), 2922);
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.feld);
        const t_KonfigFeld &feld = felder[f.index];
        EXPECT_EQ(feld.Beginn, f.beginn);
        EXPECT_EQ(feld.Groesse, f.groesse);
        EXPECT_EQ(feld.Gruppe, f.gruppe);

        t_KonfigSatz satz;
        f.aendern(satz);
        const QByteArray gepackt = satz.Packen();
        ASSERT_EQ(gepackt.size(), 2922);
        const auto [erster, letzter] = Unterschied(leer, gepackt);
        ASSERT_GE(erster, 0) << "the change shows in the packed record";
        EXPECT_GE(erster, feld.Beginn);
        EXPECT_LT(letzter, feld.Beginn + feld.Groesse);
        if (f.fuellt) {
            EXPECT_EQ(erster, f.beginn);
            EXPECT_EQ(letzter, f.beginn + f.groesse - 1);
        }
    }
}

// The mode is read from its own byte (1876), also of a record that does not read as a
// whole; a block too short to hold it has none.
TEST(KonfigSatz, TheModeIsReadFromItsByteAlone)
{
    QByteArray block(2922, '\x01'); // every length byte 1, every text a control character
    block[1876] = 2;
    t_KonfigSatz satz;
    ASSERT_FALSE(satz.Entpacken(block));
    EXPECT_EQ(t_KonfigSatz::ModusLesen(block), 2);
    EXPECT_EQ(t_KonfigSatz::ModusLesen(block.left(1877)), 2);
    EXPECT_EQ(t_KonfigSatz::ModusLesen(block.left(1876)), 0);
}
