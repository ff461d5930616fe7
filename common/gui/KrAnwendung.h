#pragma once

#include <QApplication>

// The application object of both programs. It loads the German texts of Qt's own dialogs,
// installs the form translation of the language module object, keeps every dialog within
// the screen (t_DialogeImBildschirm), and shows an exception that escapes an event handler
// in a message box (through the operator interface) instead of ending the program.
class TKrAnwendung : public QApplication {
    Q_OBJECT
public:
    TKrAnwendung(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the exception that is being handled; call from a catch block.
    static void AusnahmeAnzeigen();

    // The application's title ("DorVANT", "VisTRANE"): the title of a message box that
    // names none. It is not Qt's display name, which the window system would append to
    // the title of every window.
    static void TitelSetzen(const QString &titel);
    [[nodiscard]] static QString Titel();
};
