/*
 * Builds numbered messages from a translated list or a built-in German table, then shows them
 * through the operator object or writes them to the log. MeldungsText picks the two parts of a
 * number. Meldung chooses the dialog kind from the fixed number lists, puts the name between the
 * parts and passes the text to MeldungsDialog, which maps the kind to symbol and buttons. While
 * log mode is on, Meldung never reaches the dialog. NummerMeldung works apart from this catalogue,
 * on language texts 1000 + n and 1300 + kind. ProtokollLoeschen pairs question 54 with deleting
 * the ring log.
 */
#include "Meldung.h"

#include "Bediener.h"
#include "Bytes.h"
#include "Fehler.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "Protokoll.h"
#include "PtkDatei.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// MeldungsText only reads this list. It falls back to kTabelle while the list is null or has fewer
// than n + 1 entries.
QStringList *MeldungsListe = nullptr;

namespace {

// A catalogue row, found by its first field against the message number. Both parts are UTF-16
// literals, and an empty part is written as u"" rather than left null.
struct Eintrag {
    quint8 n;
    const char16_t *teil1;
    const char16_t *teil2;
};

// The German wording of the messages, sorted by number.
const Eintrag kTabelle[] = {
    {0, u"Es ist nicht mehr genügend Speicherplatz", u"vorhanden."},
    {1, u"Falsche Eingabe.", u""},
    {2, u"Falsche Eingabe: Neue Daten müssen vollständig zwischen", u"zwei vorhandene Datensätze passen oder angehängt werden."},
    {3, u"Fehler beim Kopieren der Datei", u"aufgetreten."},
    {4, u"Fehler beim Löschen der Datei", u"aufgetreten."},
    {5, u"Der Dateiname", u"ist nicht eindeutig."},
    {6, u"Konfigurationsdatei", u"nicht gefunden."},
    {7, u"Fehler beim Lesen der Konfigurationsdatei", u"aufgetreten."},
    {8, u"Fehler beim Sichern der Konfigurationsdatei", u"aufgetreten."},
    {9, u"Meßwertdatei", u"nicht gefunden."},
    {10, u"Fehler beim Lesen der Datei", u"aufgetreten (Datenformat ungültig)."},
    {11, u"Fehler beim Sichern von Daten in der Meßwertdatei", u"aufgetreten."},
    {12, u"Fehler beim Zugriff auf die Meßwertdatei", u"aufgetreten. (RAM-Fehler)"},
    {13, u"Die Datei", u"ist keine ASCII-Meßwertdatei. Soll sie trotzdem überschrieben werden?"},
    {14, u"Eine Erweiterung ist nicht möglich, denn die Datei", u"ist keine ASCII-Meßwertdatei. Soll die Datei überschrieben werden?"},
    {15, u"Fehler beim Anlegen der Meßwertdatei", u"aufgetreten."},
    {16, u"Die Datei", u"gehört nicht zu diesem Programmpaket."},
    {17, u"Die Datei", u"wurde mit einer anderen Programmversion erstellt."},
    {18, u"Die Datei", u"ist keine ASCII-Meßwertdatei."},
    {19, u"Fehler beim Lesen der Meßwertdatei", u"aufgetreten (Puffer voll)."},
    {20, u"Die Meßwertdatei", u"enthält keine Katasterdaten."},
    {21, u"Das Ende des Zeitraums", u"muß nach dessen Beginn liegen."},
    {22, u"Fehler beim", u"aufgetreten."},
    {23, u"Soll die Meßwertdatei", u"gelöscht werden?"},
    {24, u"Fehler beim Lesen der Protokolldatei", u"aufgetreten."},
    {25, u"", u"nicht gefunden."},
    {26, u"Mailbox-Datei", u"nicht gefunden."},
    {27, u"Fehler beim Schreiben der Mailbox-Datei", u"aufgetreten."},
    {28, u"Benutzerabbruch", u""},
    {29, u"Der Bericht", u"paßt nicht vollständig aufs Papier."},
    {30, u"Soll die Datei", u"abgespeichert werden?"},
    {31, u"Fehler beim Lesen der Hauptkomponententabelle", u"aufgetreten."},
    {32, u"Fehler beim Sichern der Hauptkomponententabelle", u"aufgetreten."},
    {33, u"Fehler beim Erstellen der Datei", u"aufgetreten."},
    {34, u"Hauptkomponententabelle", u"nicht gefunden."},
    {35, u"Die Funktion EDITIEREN ist nur zum Verbessern von Rechtschreibfehlern gedacht. ", u"Wollen Sie wirklich eine Änderung vornehmen?"},
    {36, u"Die Tabelle kann max.", u"Komponenten aufnehmen."},
    {37, u"Es ist keine Komponente zum Editieren vorhanden.", u""},
    {38, u"Es ist kein Datensatz zum Editieren vorhanden.", u""},
    {39, u"Die Blattparameterdatei", u"enthält keine ladbaren Grafikparameterdateien."},
    {40, u"Für die gewünschte Station sind keine", u"vorhanden."},
    {41, u"Eine Regression bzw. Korrelation von Kalibrierwerten", u"aus verschiedenen Stationen ist nicht sinnvoll!"},
    {42, u" nicht gefunden.", u"Sollen die nächstmöglichen Daten angezeigt werden?"},
    {43, u" nicht gefunden.", u"Soll die davor vorhandenen Daten angezeigt werden?"},
    {44, u"Die Datei", u"kann nicht geöffnet werden."},
    {45, u"Fehler beim Schreiben der Datei", u"aufgetreten."},
    {46, u"Parameterdatei", u"nicht gefunden."},
    {47, u"Fehler beim Lesen der Parameterdatei", u"aufgetreten."},
    {48, u"Fehler beim Sichern der Parameterdatei", u"aufgetreten."},
    {49, u"Fehler beim Schreiben der Auswertungsdatei", u"aufgetreten."},
    {50, u"Dateipfad", u"existiert nicht."},
    {51, u"Die Datei", u"existiert schon, soll sie überschrieben werden?"},
    {52, u"Keine Meßwertdateien vorhanden.", u""},
    {53, u"Soll die Verbindung unterbrochen werden?", u""},
    {54, u"Soll die Datei", u"gelöscht werden ?"},
    {55, u"Der Wechsel in das Verzeichnis", u"ist nicht möglich."},
    {56, u"Fehler beim Speichern der Verzeichnisbaum-Datei", u"aufgetreten."},
    {57, u"Fehler beim Laden der Verzeichnisbaum-Datei", u"aufgetreten."},
    {58, u"Der Name der Datei", u"ist nicht eindeutig."},
    {59, u"Legen Sie die Stations-Installationsdiskette in Laufwerk", u"und betätigen Sie den Startknopf erneut."},
    {60, u"Datei", u"nicht gefunden. Wiederholen?"},
    {61, u"Fehler beim Kopieren der Datei", u"aufgetreten. Wiederholen?"},
    {62, u"Die Ferninstallation", u"wurde nicht richtig vorbereitet."},
    {63, u"Fehler beim Einrichten der Station aufgetreten.", u"Wollen Sie den Vorgang wiederholen?"},
    {64, u"Fehler beim Sichern der Stations-Komponentenbelegung", u"aufgetreten."},
    {65, u"Fehler beim Laden der Stations-Komponentenbelegung", u"aufgetreten."},
    {66, u"Stations-Komponentenbelegung", u"nicht gefunden."},
    {67, u"Die eingegebene Nummer", u"ist ungültig."},
    {68, u"Der eingetragene Anschluß", u"ist nicht belegt."},
    {69, u"Fehler beim Verbindungsaufbau.", u""},
    {70, u"Während der On-Line Aufschaltung kann keine", u"Übertragung gestartet werden."},
    {71, u"Während der On-Line Aufschaltung kann das Programm", u"nicht beendet werden."},
    {72, u"", u"Es wurde keine Station ausgewählt."},
    {73, u"Solle die Verbindung aufgebaut werden,", u"um den Pfadnamen auswählen zu können?"},
    {74, u"Sollen die aktuellen Einstellungen", u"ersetzt werden?"},
    {75, u"", u"Kein Bereich markiert."},
    {76, u"", u"Keine Grafik geladen."},
    {77, u"Keine gültigen Daten", u"vorhanden."},
    {78, u"Aus einem einzigen Messwert kann keine Aussage über die", u"gemacht werden!"},
    {79, u"Es wurde noch kein Hauptkomponenteneintrag", u"ausgewählt. Berichtigen Sie zunächst die Auswertungsoptionen."},
    {80, u"Wollen Sie die Datei(en)", u"wirklich löschen?"},
    {81, u"Fehler beim Umbenennen der Datei", u"aufgetreten."},
    {82, u"Fehler beim Anlegen des Verzeichnisses", u"aufgetreten."},
    {83, u"Fehler beim Entfernen des Verzeichnisses", u"aufgetreten."},
    {84, u"Es werden nur", u"übernommen!"},
    {85, u"Fehler beim Ausführen des Befehls", u"aufgetreten."},
    {86, u"Sie haben weniger als 4 Nachkommastellen ausgewählt.", u"Wollen Sie dies wirklich?"},
    {87, u"Fehler beim Mischen der Komponentenbelegungen", u"aufgetreten."},
    {88, u"Wollen Sie die aktuellen Einstellungen", u"wirklich löschen?"},
    {95, u"Das Paßwort wurde nicht richtig eingegeben.", u""},
    {96, u"Sie sind nicht berechtigt,", u"Änderungen vorzunehmen!"},
    {98, u"Sie sind nicht berechtigt, die Funktion", u"aufzurufen."},
    {99, u"Die Funktion", u"ist nicht implementiert!"},
    {102, u"Ausgabegerät nicht bereit.", u""},
    {103, u"Fehler bei der Ausgabe", u"auf das gewählte Gerät aufgetreten."},
    {111, u"Fehler beim Lesen der Messwertdatei", u"aufgetreten."},
    {112, u"Fehler beim Lesen der Rohwertdatei", u"aufgetreten."},
    {120, u"Fehler beim Erstellen des Berichtes", u"aufgetreten."},
    {121, u"Es ist nicht mehr genügend Speicherplatz", u"für die Programm-Konfiguration vorhanden."},
    {122, u"Es ist nicht mehr genügend Speicherplatz", u"für den ausgewählten Bereich vorhanden."},
    {123, u"", u"existiert bereits."},
    {124, u"Für das Gerät", u"sind keine Daten vorhanden."},
    {125, u"Suchtext", u"nicht gefunden."},
    {126, u"Das Ändern der Gerätenummer von", u"ist nicht möglich."},
    {130, u"Die Rohwertdatei", u"enthält keine Daten."},
    {166, u"Die Tabelle wurde nach Sollwerten sortiert. Die Reihenfolge der Istwerte", u"entspricht jedoch nicht der Reihenfolge der Sollwerte."},
    {200, u"", u""},
};

// Numbers shown as Yes/No questions. This list is checked before kMitAbbruch, so a number in both
// would be a question. In log mode these are neither shown nor logged.
const quint8 kFragen[] = {13, 14, 23, 30, 35, 42, 43, 51, 54, 60, 61, 63, 73, 74, 80, 86, 88};
// The questions whose Yes overwrites or deletes a file.
const quint8 kFragenDateiAendern[] = {51, 54};
// Errors that get only a Cancel button. A number in neither list, other than 125, gets an Ignore
// button. Both kinds make MeldungsDialog return false.
const quint8 kMitAbbruch[] = {0,  2,  5,  9,  12, 15, 18, 20, 21, 25, 26, 28, 33, 36,
                              39, 40, 41, 50, 52, 55, 56, 57, 58, 59, 64, 65, 66, 67,
                              68, 69, 70, 71, 72, 75, 76, 77, 78, 79, 87, 99, 121, 200};

// Capacity of each part and of the inserted name. With the two joining spaces the sum can reach 3
// × 90 + 2 = 272, so Meldung cuts the joined text again to 255.
constexpr int kTeilKapazitaet = 90;

// A linear search, so the lists need no particular order.
template <std::size_t N>
bool enthaelt(const quint8 (&liste)[N], quint8 n)
{
    return std::find(std::begin(liste), std::end(liste), n) != std::end(liste);
}

// A binary search by number, so kTabelle must stay sorted in ascending order. A number without a
// row gives null: 89 lands on row 95 and fails the equality check.
const Eintrag *tabellenEintrag(quint8 n)
{
    const auto it = std::lower_bound(std::begin(kTabelle), std::end(kTabelle), n,
                                     [](const Eintrag &e, quint8 wert) { return e.n < wert; });
    return it != std::end(kTabelle) && it->n == n ? it : nullptr;
}

} // namespace

// A translated entry n wins over the table, even when it is empty.
void MeldungsText(quint8 n, QString &teil1, QString &teil2, int kapazitaet)
{
    if (MeldungsListe && MeldungsListe->size() > n) {
        // The entry is cut to 255 and then split at its first "|": the text before it becomes part
        // 1, the rest part 2. Without a "|", the whole entry is part 1 and part 2 is empty.
        QString eintrag = shortstr::cut(MeldungsListe->at(n), kTextKapazitaet);
        TrenneToken(eintrag, kTextKapazitaet, u'|', teil1);
        teil2 = eintrag;
    } else if (const Eintrag *e = tabellenEintrag(n)) {
        teil1 = QString::fromUtf16(e->teil1);
        teil2 = QString::fromUtf16(e->teil2);
    } else {
        // For example, n = 89 gives "error no.89", with no space before the number, and an empty
        // second part.
        teil1 = QStringLiteral("error no.") + QString::number(n);
        teil2.clear();
    }
    // Parts from every source are cut the same way, so the caller's capacity bounds them whatever
    // their origin. Meldung passes 90.
    teil1 = shortstr::cut(teil1, kapazitaet);
    teil2 = shortstr::cut(teil2, kapazitaet);
}

bool Meldung(const QString &name, quint8 n)
{
    // The name is cut before any insertion. For 42, 43 and 125 the combined piece is cut to 90
    // again.
    QString einsetzen = shortstr::cut(name, kTeilKapazitaet);
    QString teil1;
    QString teil2;
    MeldungsText(n, teil1, teil2, kTeilKapazitaet);

    // The kind is chosen in order: question, then Cancel error, then 125 as an OK error, else an
    // Ignore error.
    quint8 art = ma_FehlerIgnorieren;
    const bool frage = enthaelt(kFragen, n);
    if (frage)
        art = ma_Frage;
    else if (enthaelt(kMitAbbruch, n))
        art = ma_FehlerAbbruch;
    else if (n == 125)
        art = ma_FehlerOk;

    // For 35, 63 and 86 a fixed sentence replaces the caller's name, so that name is dropped.
    // These sentences are not cut to 90 here; only the final text is cut to 255.
    switch (n) {
    case 35:
        einsetzen = QStringLiteral("Es darf auf keinen Fall die Komponente bzw. die Einheit geändert werden!");
        break;
    case 63:
        einsetzen = QStringLiteral("Überprüfen Sie Ihr Fern-Installations-Verzeichnis.");
        break;
    case 86:
        einsetzen = QStringLiteral("Beim Abspeichern geänderter Dateien werden nicht angezeigte Nachkommastellen abgeschnitten");
        break;
    // Part 1 of 42 and 43 begins with " nicht gefunden.", so the name goes in front of it and
    // reads as name + " nicht gefunden.". The middle slot is left empty, which leaves two spaces
    // before part 2.
    case 42:
    case 43:
        teil1 = shortstr::cut(einsetzen + teil1, kTeilKapazitaet);
        einsetzen.clear();
        break;
    case 125:
        // Message 125 quotes the search text: abc becomes "abc".
        einsetzen = shortstr::cut(u'"' + einsetzen + u'"', kTeilKapazitaet);
        break;
    default:
        break;
    }

    // The text is not trimmed. A table row with an empty first part (25, 72, 75, 76, 123) gives a
    // leading space.
    const QString text = shortstr::cut(teil1 + u' ' + einsetzen + u' ' + teil2, kTextKapazitaet);
    // Since a question counts as Yes here, ProtokollLoeschen deletes the log without asking while
    // log mode is on.
    if (ProtokollAktiv()) {
        if (!frage)
            ProtokollSchreiben(text);
        return true;
    }
    // Only 51 and 54 pass DateiAendern, which marks their Yes as one that overwrites or deletes a
    // file.
    return MeldungsDialog(text, art,
                          enthaelt(kFragenDateiAendern, n) ? t_JaFolge::DateiAendern : t_JaFolge::Keine);
}

// Each kind maps to a symbol, a button set and a default button; a question has no default button
// (kn_Keiner). A Cancel or Ignore error returns false whatever Nachricht reports. An OK error
// returns true only when Nachricht reports kn_Ok.
bool MeldungsDialog(const QString &text, quint8 art, t_JaFolge jaFolge)
{
    t_Bediener &bediener = t_Bediener::Instanz();
    switch (art) {
    case ma_Frage:
        return bediener.Nachricht({text, {}, t_Symbol::Frage, kn_Ja | kn_Nein, kn_Keiner, jaFolge}) == kn_Ja;
    case ma_FehlerAbbruch:
        bediener.Nachricht({text, {}, t_Symbol::Fehler, kn_Abbruch, kn_Abbruch});
        return false;
    case ma_FehlerIgnorieren:
        bediener.Nachricht({text, {}, t_Symbol::Fehler, kn_Ignorieren, kn_Ignorieren});
        return false;
    case ma_FehlerOk:
        return bediener.Nachricht({text, {}, t_Symbol::Fehler, kn_Ok, kn_Ok}) == kn_Ok;
    default:
        return false;
    }
}

void Hinweis(const QString &text)
{
    t_Bediener::Instanz().Information(text);
}

void EinstellungenNichtGeschrieben(const QString &abschnitt, const QString &datei, const QString &grund,
                                   const QString &meldung)
{
    const QString text = QStringLiteral("Fehler beim Schreiben der Einstellungen [%1] in %2 aufgetreten.");
    // The log line names only the file name part, while the dialog text uses the whole path. The
    // line is written before the operator check, so it is written in every case.
    ProtokollZeile(text.arg(abschnitt, DateinameTeil(datei)));
    t_Bediener &bediener = t_Bediener::Instanz();
    // When no operator is present, the log line is the only trace of the failure.
    if (!bediener.Anwesend())
        return;
    // A supplied message replaces both the composed text and the reason.
    QString nachricht = meldung;
    if (nachricht.isEmpty()) {
        nachricht = text.arg(abschnitt, datei);
        if (!grund.isEmpty())
            nachricht += u'\n' + grund;
    }
    bediener.Fehlermeldung(nachricht);
}

void SpeicherMangel()
{
    // Since 121 is in kMitAbbruch, this is a Cancel error dialog, or in log mode a log line.
    Meldung(QString(), 121);
    // In log mode the message is a line of the open log; its counters must reach the
    // file, or the line would be lost with the program.
    ProtokollSchliessen();
    std::exit(1);
}

bool NummerMeldung(const QString &name, int n, int art)
{
    // These bounds keep 1000 + n within 0 to 65535, so the cast to quint16 cannot wrap: n = -1000
    // reads text 0, and n = 64535 reads text 65535.
    if (n < -1000 || n > 65535 - 1000 || art < na_Frage || art > na_Fehler)
        throw EFehler(QStringLiteral("Meldung %1 der Art %2 gibt es nicht.").arg(n).arg(art));
    QString text = shortstr::cut(LadeText(static_cast<quint16>(1000 + n)), kTextKapazitaet);
    const qsizetype strich = text.indexOf(u'|');
    // Only the first "|" is replaced: "Datei|fehlt" with the name x becomes "Datei 'x' fehlt". The
    // result is cut to 255 again.
    if (strich >= 0) {
        text = shortstr::cut(text.left(strich) + QStringLiteral(" '") + name + QStringLiteral("' ") + text.mid(strich + 1),
                             kTextKapazitaet);
    }
    // The box starts as a question with Yes and No and no default button. Warnings and errors
    // switch to a single OK button that is also the default.
    t_Nachricht box{text, LadeText(static_cast<quint16>(1300 + art)), t_Symbol::Frage, kn_Ja | kn_Nein, kn_Keiner};
    if (art != na_Frage) {
        box.symbol = art == na_Warnung ? t_Symbol::Warnung : t_Symbol::Fehler;
        box.knoepfe = kn_Ok;
        box.standard = kn_Ok;
    }
    // Comparing with kn_Nein rather than kn_Ja makes OK, and any result other than No, count as
    // true.
    return t_Bediener::Instanz().Nachricht(box) != kn_Nein;
}

bool ProtokollLoeschen()
{
    // The log file's path is the name shown in question 54. A No ends the call before the file is
    // touched.
    if (!Meldung(ProtokollDatei(), 54))
        return false;
    t_PtkDatei ptk;
    // A fresh t_PtkDatei, set up with the log's path and ProtokollKapazitaet, does the deletion.
    // Only a result of 0 counts as success.
    ptk.Init(ProtokollDatei(), ProtokollKapazitaet);
    return ptk.Loeschen() == 0;
}
