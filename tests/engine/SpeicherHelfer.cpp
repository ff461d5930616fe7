// Test helper: one copy of the program saving a file at the moment the test says, so that
// a test can release two copies at once. Arguments: what it saves and its own name:
//   liste <file> <name>   the task list <file>
//   konfig <field> <name> the configuration of the program folder (MARVIK_PROGRAMM_DIR);
//                         <field> is "Lumivar" or "Corbalt", the program path it changes
//   ini <file> <name>     the INI file <file>
// Each round the test sends "runde <n>": the helper reads the file as the program reads it
// and makes its change (a task with the parameter <name><n>, the program path
// "/opt/<name><n>"; for the INI file nothing to read), answers "bereit", waits for "los",
// saves and answers "gespeichert" or "nicht gespeichert". The configuration's save puts
// the change over what the other copy saved, so there the answer says whether the file,
// read back right after the save, holds the change. A question comes from the standard
// operator, who answers it with its standard button (No where Yes would replace a
// changed file). Any other line ends the helper.

#include "Environment.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "ParameterListe.h"

#include <QCoreApplication>
#include <QString>

#include <iostream>
#include <memory>
#include <string>

namespace {

void Antworten(const char *text)
{
    std::cout << text << std::endl;
}

bool Warten(const char *erwartet)
{
    std::string zeile;
    return std::getline(std::cin, zeile) && zeile == erwartet;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString art = QString::fromLocal8Bit(argv[1]);
    const QString datei = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    std::string zeile;
    while (std::getline(std::cin, zeile) && zeile.starts_with("runde ")) {
        const QString runde = QString::fromStdString(zeile.substr(6));
        bool gespeichert = false;
        if (art == u"liste") {
            t_ParameterListe liste;
            liste.DateiLaden(datei);
            liste.TaskAnhaengen(ta_Programm);
            t_ParameterListe::TaskZeiger task;
            liste.TaskLesen(liste.TaskAnzahl(), task);
            task->Parameter = name + runde;
            Antworten("bereit");
            if (!Warten("los"))
                return 3;
            gespeichert = liste.ListeSchreiben(datei);
        } else if (art == u"konfig") {
            // Here <file> names the field: the program folder is the environment's.
            auto verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{});
            QString &feld = datei == u"Lumivar" ? Konfiguration->LumivarProgramm : Konfiguration->CorbaltProgramm;
            feld = QStringLiteral("/opt/") + name + runde;
            Antworten("bereit");
            if (!Warten("los"))
                return 3;
            KonfigGeaendert = true;
            verwaltung->KonfigurationSpeichern();
            verwaltung->SpeichernBeimBeenden = false;
            QByteArray block;
            t_KonfigSatz gelesen;
            gespeichert =
                LeseKonfiguration(verwaltung->ProgrammPfad, platform::programName(), block, t_KonfigSatz::Groesse) == 0
                && gelesen.Entpacken(block)
                && (datei == u"Lumivar" ? gelesen.LumivarProgramm : gelesen.CorbaltProgramm) == feld;
        } else if (art == u"ini") {
            Antworten("bereit");
            if (!Warten("los"))
                return 3;
            gespeichert = IniFile(datei).writeString(QStringLiteral("Runde"), name, runde);
        } else {
            return 2;
        }
        Antworten(gespeichert ? "gespeichert" : "nicht gespeichert");
    }
    return 0;
}
