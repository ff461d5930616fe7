#pragma once

#include <QString>

#include <functional>
#include <map>
#include <vector>

// Runs work in a child process that stops at every system call (ptrace) and lets the test
// look at the world at each stop, while the child stands still: so a file that is created
// open to others and narrowed one call later shows as open.
enum class t_Verfolgung {
    Fertig,         // the work ran and returned true
    Fehlgeschlagen, // the work returned false or the child ended otherwise
    NichtMoeglich,  // no child process can be traced here
};

// The work runs in the forked child (it must not rely on threads of the test program);
// `beobachten` runs in the test at each stop of the child.
[[nodiscard]] t_Verfolgung BeiJedemSystemaufruf(const std::function<bool()> &arbeit,
                                                const std::function<void()> &beobachten);

// What a folder's entries showed at the stops: per name, the union of the permission bits
// each had, and of the bits it had while it held fewer bytes than at the end of the watch.
struct t_EintragRechte {
    int rechte = 0;
    int rechteUnfertig = 0;
    qint64 letzteGroesse = -1;
};

// Looks at every entry of a folder at each call of its operator() (a symbolic link as
// itself), and keeps what t_EintragRechte describes.
class t_OrdnerRechte {
public:
    explicit t_OrdnerRechte(QString ordner) : m_ordner(std::move(ordner)) { }
    void operator()();
    // After the watch: the entries by name (the bits while unfinished compared with the
    // size each had at the last stop).
    [[nodiscard]] std::map<QString, t_EintragRechte> Ergebnis() const;

private:
    struct t_Stand {
        int rechte;
        qint64 groesse;
    };
    QString m_ordner;
    std::map<QString, std::vector<t_Stand>> m_staende;
};
