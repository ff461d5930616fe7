#pragma once

#include <QByteArray>
#include <QSize>

#include <sys/types.h>

// A real X server with a window manager, for what the offscreen platform cannot show:
// window frames and positions, stacking above a stay-on-top window, focus, shortcuts of
// hidden bars. Starts Xvfb on a free display (the server picks the number) and openbox on
// it, and waits until the window manager has taken the screen. The destructor ends both.
// Neither listens on TCP; programs reach the server through its socket only.
//
// A test program whose main runs under X (marvik_add_test(... X ...)) has one session for
// its whole run; a test that needs a screen of another size, or programs of its own under
// a window manager, starts a session of its own and passes anzeige() as DISPLAY.
class t_XSitzung {
public:
    explicit t_XSitzung(QSize bildschirm = QSize(1600, 1000));
    ~t_XSitzung();
    t_XSitzung(const t_XSitzung &) = delete;
    t_XSitzung &operator=(const t_XSitzung &) = delete;

    // True when server and window manager run; else fehler() says why.
    [[nodiscard]] bool laeuft() const { return m_laeuft; }
    [[nodiscard]] const QByteArray &fehler() const { return m_fehler; }
    // ":<n>", the value for DISPLAY.
    [[nodiscard]] const QByteArray &anzeige() const { return m_anzeige; }
    [[nodiscard]] QSize bildschirm() const { return m_bildschirm; }

private:
    bool ServerStarten();
    bool FensterverwalterStarten();
    bool FensterverwalterBereit() const;

    QSize m_bildschirm;
    QByteArray m_anzeige;
    QByteArray m_fehler;
    pid_t m_server = -1;
    pid_t m_verwalter = -1;
    bool m_laeuft = false;
};
