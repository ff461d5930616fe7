#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The operator's links, without windows. A link is one line "name=path", optionally
// followed by "?" and a parameter text: the name is its caption, the path a program or a
// document, everything behind the first "?" the parameters. A line is a short string: a
// longer one is cut to 255 characters where it is split or written. In the program INI
// file the links are the section "Anwender", one key per link in list order.

// The most links there are.
inline constexpr int kLinkAnzahl = 36;
// Of one drop only the first files are looked at.
inline constexpr int kLinkDropDateien = 256;

struct t_LinkEintrag {
    QString name;
    QString wert; // path, optionally "?" and parameters
};

// The line cut to 255 characters and split at its first "="; a line without "=" is all
// name with an empty value.
t_LinkEintrag LinkEintrag(QStringView zeile);

// What a click on a link hands to the program starter.
struct t_LinkAufruf {
    QString programm;  // empty for a document
    QString parameter; // the parameter text of a program, the path of a document
    QString ordner;    // the path's folder with its trailing "/", empty without one
};

// A path that names an executable file (looked up as the program starter looks it up) is
// a program started with the parameters behind the "?"; any other path is a document,
// opened through its association without those parameters.
t_LinkAufruf LinkAufruf(QStringView wert);

// The tool tip of a link's button: the file name of the path, followed by "?" and the
// parameters when the value has them.
QString LinkKnopfHinweis(QStringView wert);

// The lines "name=value" of the section "Anwender", in file order.
QStringList AnwenderLinksLesen(const QString &iniPfad);

// Replaces the section "Anwender" by the lines, in order (a line without "=" is a key
// with an empty value), with one replacement of the file. False with the reason in
// *fehler when the file cannot be written; the old file then stays as it was.
[[nodiscard]] bool AnwenderLinksSchreiben(const QString &iniPfad, const QStringList &liste, QString *fehler = nullptr);

enum class t_Aufloesen { Nein, Ja };

// Takes dropped files (full paths) as links, in the drop's order. Each path (shortcuts
// resolved with VerknuepfungAufloesen when asked) becomes the value of the name that
// DateinameOhneEndung gives for its part before any "?": a link of that name, compared
// without regard to the case of a..z, takes the new name and path, else the line is
// appended. Stops at kLinkAnzahl links. False, with the list unchanged, when there is no
// file or the list is full already.
//
// A line that the INI file cannot hold as it is (longer than 255 characters, or with a
// character outside Windows-1252) would come back cut or with "?" and start nothing: such
// a file is not taken, and *abgelehnt gets one line for it: the path dropped (not what a
// shortcut resolves to) and why.
bool LinksAufnehmen(QStringList &liste, const QStringList &dateien, t_Aufloesen aufloesen,
                    QStringList *abgelehnt = nullptr);
